/*
 * Writes the localized level word and the player's level number into a text. It listens for
 * language changes only while enabled, and refreshes on each enabling to catch up with what
 * changed meanwhile.
 */
#include "game/ui/progress/UI_LevelText.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/Text.h"
#include "game/saving/GameDataManager.h"

namespace UI {

void UI_LevelText::Fields(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("levelString", levelString);
}

void UI_LevelText::OnEnable() {
    language_ = {engine::Localization::LanguageChanged(),
                 [this](const engine::LanguageInfo&) { UpdateText(); }};
    UpdateText();
}

void UI_LevelText::OnDisable() {
    language_.Reset();
}

void UI_LevelText::UpdateText() {
    engine::Text* t = text.Get() ? text.Get() : gameObject().GetComponent<engine::Text>();
    if (!t || !GameDataManager::IsInitialized()) return;
    // The saved level counts from zero, so index 3 is shown as 4.
    t->SetText(engine::Localization::Get(levelString) + " " +
               std::to_string(GameDataManager::CurrentLevel() + 1));
}

}  // namespace UI
