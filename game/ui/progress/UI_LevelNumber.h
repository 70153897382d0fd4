// One entry of the level strip: a numbered (or, for the cycle's last level, pictured) badge drawn
// as completed, current, locked or boss. Only the current entry shows its ring and pulses.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ConstantScaling;

namespace UI {

class UI_LevelNumber : public engine::Component {
public:
    enum class State : int { Locked = 0, Complete = 1, Current = 2, Boss = 3 };

    engine::Ref<engine::Image> img;  // the badge; null: the image on the same object
    std::string lvlComplete;         // sprite names per state
    std::string lvlCurrent;
    std::string lvlBoss;
    std::string lvlLocked;
    engine::Ref<engine::GameObject> shiny;         // the ring around the current level
    engine::Ref<ConstantScaling> constantScaling;  // the current level's pulse; null: own
    engine::Ref<engine::Image> iconImg;            // the picture used instead of the number
    engine::Ref<engine::Text> text;                // the number

    void Fields(engine::FieldVisitor& v) override;

    void UseText(const std::string& number);
    void UseIcon();
    // Fails with std::out_of_range naming "state" for a value outside the enumeration.
    void Set(State state);
    [[nodiscard]] State Current() const { return state_; }
    [[nodiscard]] bool ShowsIcon() const;

private:
    State state_ = State::Locked;
};

}  // namespace UI
