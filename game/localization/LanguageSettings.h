// One language button of the selector: its label shows the language's own name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class LanguageSettings : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    std::string language;  // language code it selects

    void Fields(engine::FieldVisitor& v) override;

    void SetLanguage();
    // Colours the button's image.
    void ApplyColor(const engine::Color& color);

protected:
    void Start() override;
};
