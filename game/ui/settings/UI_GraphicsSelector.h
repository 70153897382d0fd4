// The settings screen's quality chooser: one button per quality level, the chosen one coloured,
// and a label with the current level's localized name.
#pragma once

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LocalizationTables.h"
#include "engine/widgets/Text.h"

namespace UI {

class UI_GraphicsSelector : public engine::Component {
public:
    enum class QualityNames { low = 0, medium = 1, high = 2 };

    engine::Event<int> OnSet;
    engine::Color selectedColor{0.25f, 0.8f, 0.35f, 1};
    engine::Color unselectedColor{0.45f, 0.45f, 0.5f, 1};
    std::vector<engine::Ref<engine::Button>> buttons;  // index i chooses level i
    engine::Ref<engine::Text> currentQualityText;

    void Fields(engine::FieldVisitor& v) override;

    // A quality button: sets the level (clamped to 0-2), raises OnSet, recolours, relabels.
    void Set(int index);
    void SetWithoutNotification(int graphicsQuality);
    void ApplyColor(int index);
    void SetText();

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::ScopedSubscription<>> clicks_;
    engine::ScopedSubscription<const engine::LanguageInfo&> languageChanged_;
};

}  // namespace UI
