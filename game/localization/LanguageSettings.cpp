/*
 * Fills a button's label with the display name of its language code at start, and hands that code
 * to the language manager when it is chosen. The manager is looked up at each use, and without one
 * both steps do nothing.
 */
#include "game/localization/LanguageSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/localization/LanguageManager.h"

void LanguageSettings::Fields(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("button", button);
    v.Field("language", language);
}

void LanguageSettings::Start() {
    if (LanguageManager* m = LanguageManager::Instance(); m && text)
        text->SetText(m->DisplayName(language));
}

void LanguageSettings::SetLanguage() {
    if (LanguageManager* m = LanguageManager::Instance()) m->SetCurrentLanguage(language);
}

void LanguageSettings::ApplyColor(const engine::Color& color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = color;
}
