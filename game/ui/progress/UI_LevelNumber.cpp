/*
 * Draws a level badge from two independent choices: UseText or UseIcon picks what it displays, and
 * Set picks the sprite and whether the ring and pulse run. Missing widgets are skipped, so a badge
 * may lack some of them.
 */
#include "game/ui/progress/UI_LevelNumber.h"

#include <stdexcept>

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/toolkit/motion/ConstantScaling.h"

namespace UI {

void UI_LevelNumber::Fields(engine::FieldVisitor& v) {
    v.Field("img", img);
    v.Field("lvlComplete", lvlComplete);
    v.Field("lvlCurrent", lvlCurrent);
    v.Field("lvlBoss", lvlBoss);
    v.Field("lvlLocked", lvlLocked);
    v.Field("shiny", shiny);
    v.Field("constantScaling", constantScaling);
    v.Field("iconImg", iconImg);
    v.Field("text", text);
}

// Text and icon exclude each other: each of the two methods shows its own widget and hides the
// other, so the last call wins.
void UI_LevelNumber::UseText(const std::string& number) {
    if (engine::Text* t = text.Get()) {
        t->SetText(number);
        t->gameObject().SetActive(true);
    }
    if (engine::Image* icon = iconImg.Get()) icon->gameObject().SetActive(false);
}

void UI_LevelNumber::UseIcon() {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(false);
    if (engine::Image* icon = iconImg.Get()) icon->gameObject().SetActive(true);
}

bool UI_LevelNumber::ShowsIcon() const {
    const engine::Image* icon = iconImg.Get();
    return icon && icon->gameObject().activeSelf();
}

void UI_LevelNumber::Set(State state) {
    // Stays null for a value outside the enumeration, such as 4 cast to State, since no case
    // matches.
    const std::string* sprite = nullptr;
    switch (state) {
        case State::Locked:
            sprite = &lvlLocked;
            break;
        case State::Complete:
            sprite = &lvlComplete;
            break;
        case State::Current:
            sprite = &lvlCurrent;
            break;
        case State::Boss:
            sprite = &lvlBoss;
            break;
    }
    // Thrown before anything is changed, so a rejected value leaves the stored state and the
    // visuals untouched.
    if (!sprite) throw std::out_of_range("UI_LevelNumber.Set: state out of range");
    state_ = state;
    const bool current = state == State::Current;
    if (engine::GameObject* ring = shiny.Get()) ring->SetActive(current);
    ConstantScaling* pulse =
        constantScaling ? constantScaling.Get() : GetComponent<ConstantScaling>();
    if (pulse) {
        // Only Current enables the pulse, so a badge reused for another state has to have it
        // switched off here.
        pulse->SetEnabled(current);
        // A pulse that stops leaves the badge at its rest size.
        if (!current) pulse->transform().SetLocalScale({1, 1, 1});
    }
    engine::Image* badge = img ? img.Get() : GetComponent<engine::Image>();
    if (badge) badge->sprite = *sprite;
}

}  // namespace UI
