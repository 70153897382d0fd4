/*
 * Lets the player pick a quality level and keeps the button colours and the label in step with it.
 * A press goes through Set, which stores the level, raises OnSet and then redraws. Start draws the
 * first state and refreshes the label whenever the language changes.
 */
#include "game/ui/settings/UI_GraphicsSelector.h"

#include <algorithm>

#include "engine/core/QualitySettings.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Localization.h"
#include "game/flow/QualityManager.h"

namespace UI {
namespace {

// The manager is preferred when one exists; otherwise the engine's setting is read directly.
// SetQuality makes the same choice, so reads and writes go to the same place.
int CurrentQuality() {
    if (QualityManager* manager = QualityManager::Instance()) return manager->GetCurrentQuality();
    return engine::QualitySettings::Level();
}

void SetQuality(int level) {
    if (QualityManager* manager = QualityManager::Instance()) {
        manager->SetQuality(level);
    } else {
        engine::QualitySettings::SetLevel(level);
    }
}

}  // namespace

void UI_GraphicsSelector::Fields(engine::FieldVisitor& v) {
    v.Field("selectedColor", selectedColor);
    v.Field("unselectedColor", unselectedColor);
    v.Field("buttons", buttons);
    v.Field("currentQualityText", currentQualityText);
}

void UI_GraphicsSelector::Awake() {
    clicks_.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        clicks_.emplace_back(buttons[i]->onClick, [this, i] { Set(static_cast<int>(i)); });
    }
}

void UI_GraphicsSelector::Start() {
    languageChanged_ = {engine::Localization::LanguageChanged(),
                        [this](const engine::LanguageInfo&) { SetText(); }};
    ApplyColor(CurrentQuality());
    SetText();
}

void UI_GraphicsSelector::Set(int index) {
    // With three levels, 5 becomes 2 and -1 becomes 0, and listeners receive the clamped number.
    index = std::clamp(index, 0, engine::QualitySettings::kLevelCount - 1);
    SetQuality(index);
    OnSet.Invoke(index);
    ApplyColor(index);
    SetText();
}

void UI_GraphicsSelector::SetWithoutNotification(int graphicsQuality) {
    SetQuality(graphicsQuality);
    // The level is read back, so the coloured button matches what was really stored.
    ApplyColor(CurrentQuality());
    SetText();
}

void UI_GraphicsSelector::ApplyColor(int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (auto* image = buttons[i]->gameObject().GetComponent<engine::Image>()) {
            image->color = static_cast<int>(i) == index ? selectedColor : unselectedColor;
        }
    }
}

// Reads the level in force, so callers must store a new one first.
void UI_GraphicsSelector::SetText() {
    if (!currentQualityText) return;
    currentQualityText->SetText(
        engine::Localization::Get(engine::QualitySettings::Name(CurrentQuality())));
}

}  // namespace UI
