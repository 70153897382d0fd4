// A pressable widget: raises onClick when the finger is released over it after pressing it, while
// it is interactable (its own switch and every canvas group above it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/widgets/PointerEvents.h"

namespace engine {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    void Fields(FieldVisitor& v) override;

    // Active, enabled, its own switch on and no canvas group above turning interaction off.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
