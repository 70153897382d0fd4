// A bar that fills from empty to full over a given time and then hides; it starts hidden
// whenever it becomes active. A duration of zero or less fills it at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class CanvasCooldown final : public engine::Component {
public:
    engine::Ref<engine::GameObject> cooldownShootContainer;
    engine::Ref<engine::Image> cooldownShootBar;

    void Fields(engine::FieldVisitor& v) override;

    void ShowShootCooldown(float duration);
    [[nodiscard]] bool IsRunning() const { return running_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetFill(float t);
    void Show(bool show);

    float duration_ = 0;
    float t_ = 0;
    bool running_ = false;
};
