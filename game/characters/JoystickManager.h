// The floating on-screen joystick: the base appears where the finger goes down, the knob follows
// the finger within a range, and every frame while the finger is held the drag direction is
// reported on the ground plane (screen right = world x, screen up = world z). Lifting the finger
// reports a release, which is how the user's character passes the ball. It sits on a full-screen
// interface element that takes the pointer down and up events.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"
#include "game/bases/MonoSingleton.h"

class JoystickManager final : public MonoSingleton<JoystickManager>,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    float stickOffset = 2;    // the knob's range is the base's size divided by this (> 0)
    float joystickSpeed = 5;  // follow rate of the base, per second
    float maxDistance = 50;   // follow threshold, screen pixels
    engine::Ref<engine::RectTransform> joystickBackground;    // the base
    engine::Ref<engine::RectTransform> stick;                 // the knob, a child of the base
    bool isImmovable = false;                                 // the base never follows the finger
    std::vector<engine::Ref<engine::Image>> imagerRenderers;  // tinted with JoystickColor

    engine::Event<engine::Vector3> OnJoystickMove;  // every frame while touched
    engine::Event<> OnJoystickRelease;              // the finger was lifted

    void Fields(engine::FieldVisitor& v) override;

    // Opaque white while the ShowJoystick preference is on, fully transparent when it is off.
    [[nodiscard]] static engine::Color JoystickColor();

    // How far the knob is pushed, 0..1: the squared length of the per-axis deflections.
    [[nodiscard]] float GetStickForce() const;
    void ShowJoystickUI(bool value);
    // A decided level: forget the finger and the knob, hide the joystick.
    void OnWinOrLose();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    [[nodiscard]] bool IsTouched() const { return touched_; }
    [[nodiscard]] engine::Vector2 StickPosition() const { return stickPosition_; }
    // Where the base is drawn: where the finger went down, moved since by the follow rule.
    [[nodiscard]] engine::Vector2 BaseCentre() const {
        return {initialTouchPosition_.x, initialTouchPosition_.y};
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckCurrentTouchPosition();
    void SetStickPosition(engine::Vector2 offset);
    void AdjustJoystickPosition(engine::Vector3 drag);
    // Half-extents of the knob's range on screen: the base's screen size / stickOffset.
    [[nodiscard]] engine::Vector2 StickRange() const;

    engine::Vector3 initialTouchPosition_{0, 0, 0};
    engine::Vector3 currentTouchPos_{0, 0, 0};
    engine::Vector2 stickPosition_{0, 0};
    engine::Touch touch_;
    bool touched_ = false;
    bool movedSinceTouch_ = false;  // a move was reported for the current touch
    engine::ScopedSubscription<> onWin_;
    engine::ScopedSubscription<> onLose_;
};
