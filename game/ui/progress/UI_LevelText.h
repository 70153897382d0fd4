// The caption with the number of the level about to be played ("Level 4"), in the selected
// language: set on enabling, after a language change, and when its panel is opened again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
struct LanguageInfo;
}  // namespace engine

namespace UI {

class UI_LevelText : public engine::Component {
public:
    engine::Ref<engine::Text> text;     // null: the text on the same object
    std::string levelString = "level";  // localization key of the word "Level"

    void Fields(engine::FieldVisitor& v) override;
    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription<const engine::LanguageInfo&> language_;
};

}  // namespace UI
