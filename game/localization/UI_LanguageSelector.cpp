/*
 * Subscribes to the click of each language button, then colours the row and writes the current
 * language's name. A click goes through Set, which switches the language first and then reads the
 * stored index back, so the colouring follows the manager's state and not the pressed button.
 */
#include "game/localization/UI_LanguageSelector.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LanguageSettings.h"

void UI_LanguageSelector::Fields(engine::FieldVisitor& v) {
    v.Field("selectedColor", selectedColor);
    v.Field("unselectedColor", unselectedColor);
    v.Field("buttons", buttons);
    v.Field("currentLangText", currentLangText);
}

void UI_LanguageSelector::Start() {
    clicks_.clear();
    for (const auto& b : buttons) {
        LanguageSettings* settings = b.Get();
        if (settings && settings->button)
            clicks_.emplace_back(settings->button->onClick, [this, settings] { Set(*settings); });
    }
    LanguageManager* m = LanguageManager::Instance();
    if (!m) return;
    ApplyColor(m->GetCurrentLanguageIndex());
    if (currentLangText) currentLangText->SetText(m->DisplayName(m->GetCurrentLanguage()));
}

void UI_LanguageSelector::Set(LanguageSettings& value) {
    value.SetLanguage();
    LanguageManager* m = LanguageManager::Instance();
    if (!m) return;
    if (currentLangText) currentLangText->SetText(m->DisplayName(value.language));
    ApplyColor(m->GetCurrentLanguageIndex());
}

void UI_LanguageSelector::ApplyColor(int index) {
    // The position in the list is compared with the index: with index 1 the second entry gets
    // selectedColor. An empty slot is skipped but still uses up its position.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (LanguageSettings* b = buttons[i].Get())
            b->ApplyColor(static_cast<int>(i) == index ? selectedColor : unselectedColor);
    }
}
