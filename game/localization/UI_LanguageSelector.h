// The row of language buttons on the settings screen: the button of the stored language is
// coloured as selected, and the label shows the current language's name. The buttons must follow
// the order of the supported languages.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
}
class LanguageSettings;

class UI_LanguageSelector : public engine::Component {
public:
    engine::Color selectedColor = engine::Color::White();
    engine::Color unselectedColor{0.6f, 0.6f, 0.6f, 1};
    std::vector<engine::Ref<LanguageSettings>> buttons;
    engine::Ref<engine::Text> currentLangText;

    void Fields(engine::FieldVisitor& v) override;

    // A language button was pressed.
    void Set(LanguageSettings& value);
    void ApplyColor(int index);

protected:
    void Start() override;

private:
    std::vector<engine::ScopedSubscription<>> clicks_;
};
