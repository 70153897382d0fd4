/*
 * Turns the first touch into a direction and a force. Pointer down records the starting point,
 * Update then reports the unit direction, moves the knob and lets the base trail the finger, and
 * pointer up clears the state and reports the release. Positions are in screen space, with the
 * drag measured from initialTouchPosition_, which also marks where the base is drawn. The order
 * inside Update matters, since listeners that ask for the force during a move event get the knob
 * as last placed.
 */
#include "game/characters/JoystickManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/ContentChecks.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/GameplayEvents.h"

using engine::Vector2;
using engine::Vector3;

void JoystickManager::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("stickOffset", stickOffset);
    // Has to follow the read of the field, since it tests the value just loaded; StickRange
    // divides by it.
    ContentChecks::RequirePositive(v, "stickOffset", stickOffset);
    v.Field("joystickSpeed", joystickSpeed);
    v.Field("maxDistance", maxDistance);
    v.Field("joystickBackground", joystickBackground);
    v.Field("stick", stick);
    v.Field("isImmovable", isImmovable);
    v.Field("imagerRenderers", imagerRenderers);
}

engine::Color JoystickManager::JoystickColor() {
    return GeneralGameplayManager::ShowJoystick() ? engine::Color{1, 1, 1, 1}
                                                  : engine::Color{0, 0, 0, 0};
}

void JoystickManager::Start() {
    MonoSingleton::Start();
    // Nothing shows until a finger goes down, whatever the content left visible.
    if (!touched_) ShowJoystickUI(false);
    onWin_ = engine::ScopedSubscription<>(GameplayEvents::OnWin(), [this] { OnWinOrLose(); });
    onLose_ = engine::ScopedSubscription<>(GameplayEvents::OnLose(), [this] { OnWinOrLose(); });
}

void JoystickManager::OnDestroy() {
    onWin_.Reset();
    onLose_.Reset();
    MonoSingleton::OnDestroy();
}

void JoystickManager::CheckCurrentTouchPosition() {
    // With no touch present the last known position is kept, so the drag does not jump.
    if (engine::Input::touchCount() <= 0) return;
    touch_ = engine::Input::GetTouch(0);
    currentTouchPos_ = Vector3(touch_.position.x, touch_.position.y, 0);
}

void JoystickManager::OnPointerDown(const engine::PointerEventData&) {
    CheckCurrentTouchPosition();
    // A further pointer down during a touch must not move the starting point.
    if (touched_) return;
    touched_ = true;
    movedSinceTouch_ = false;
    initialTouchPosition_ = currentTouchPos_;
    ShowJoystickUI(true);
}

void JoystickManager::OnPointerUp(const engine::PointerEventData&) {
    // A touch lifted before any frame reported it still moved the stick once (by nothing):
    // listeners of the first move, such as the level's start, see every touch.
    if (touched_ && !movedSinceTouch_) OnJoystickMove.Invoke(Vector3(0, 0, 0));
    // Cleared before the release event, so its listeners already see a force of 0 and no touch.
    stickPosition_ = Vector2(0, 0);
    touched_ = false;
    OnJoystickRelease.Invoke();
    ShowJoystickUI(false);
}

void JoystickManager::Update() {
    if (!touched_) return;
    CheckCurrentTouchPosition();
    const Vector3 drag = currentTouchPos_ - initialTouchPosition_;
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // A drag of (3, 4) has length 5 and gives (0.6, 0.8), reported as (0.6, 0, 0.8). A finger that
    // has not moved gives zero instead of a division by zero.
    const Vector2 n = length > 0 ? Vector2(drag.x / length, drag.y / length) : Vector2(0, 0);
    // Listeners read GetStickForce during the event: the knob of the previous frame.
    movedSinceTouch_ = true;
    OnJoystickMove.Invoke(Vector3(n.x, 0, n.y));
    SetStickPosition(Vector2(drag.x, drag.y));
    if (!isImmovable) AdjustJoystickPosition(drag);
}

Vector2 JoystickManager::StickRange() const {
    const engine::RectTransform* base = joystickBackground.Get();
    if (!base) return {0, 0};
    const engine::Rect screen = base->ScreenRect();
    return {screen.width / stickOffset, screen.height / stickOffset};
}

void JoystickManager::SetStickPosition(Vector2 offset) {
    const Vector2 range = StickRange();
    // Each axis is limited by itself, so the range is a rectangle and not a circle: with
    // half-extents of 100, a drag of (150, 30) puts the knob at (100, 30).
    offset.x = std::clamp(offset.x, -range.x, range.x);
    offset.y = std::clamp(offset.y, -range.y, range.y);
    stickPosition_ = offset;
    engine::RectTransform* base = joystickBackground.Get();
    if (engine::RectTransform* knob = stick.Get(); knob && base) {
        knob->SetScreenPosition(base->ScreenPosition() + offset);
    }
}

void JoystickManager::AdjustJoystickPosition(Vector3 drag) {
    const Vector3 stickOffset3(stickPosition_.x, stickPosition_.y, 0);
    const Vector3 v = drag + stickOffset3;
    if (std::sqrt(v.x * v.x + v.y * v.y) <= maxDistance) return;
    engine::RectTransform* base = joystickBackground.Get();
    if (!base) return;
    // The base moves only by what the clamped knob cannot cover. With a drag of 150, a knob at
    // 100, speed 5 and a frame of 0.02 s the step is 50 * 5 * 0.02 = 5 pixels; while the knob
    // reaches the finger the step is 0.
    const Vector3 step = (drag - stickOffset3) * joystickSpeed * engine::Time::deltaTime();
    base->SetScreenPosition(base->ScreenPosition() + Vector2(step.x, step.y));
    const Vector2 moved = base->ScreenPosition();
    // The next drag is measured from the moved base, which closes the gap gradually.
    initialTouchPosition_ = Vector3(moved.x, moved.y, 0);
    // The knob keeps its finger offset from the moved base.
    if (engine::RectTransform* knob = stick.Get()) {
        knob->SetScreenPosition(moved + stickPosition_);
    }
}

float JoystickManager::GetStickForce() const {
    const Vector2 range = StickRange();
    const auto axis = [](float deflection, float extent) {
        // A missing base gives a range of 0, which must read as no force and not divide.
        if (!(extent > 0)) return 0.0f;
        return std::clamp(std::fabs(deflection) / extent, 0.0f, 1.0f);
    };
    const float a = axis(stickPosition_.x, range.x);
    const float b = axis(stickPosition_.y, range.y);
    // The response is quadratic: half deflection on one axis gives 0.25, and a full diagonal gives
    // 2, cut to 1 below.
    const float force = a * a + b * b;
    return force <= 1 ? force : 1;
}

void JoystickManager::ShowJoystickUI(bool value) {
    // The preference is read at each show or hide, so a change takes effect at the next one.
    const engine::Color tint = JoystickColor();
    for (const auto& image : imagerRenderers) {
        if (engine::Image* i = image.Get()) i->color = tint;
    }
    engine::RectTransform* base = joystickBackground.Get();
    engine::RectTransform* knob = stick.Get();
    if (base) base->gameObject().SetActive(value);
    if (knob) knob->gameObject().SetActive(value);
    // Uses initialTouchPosition_, so a caller showing the joystick must set that first, as
    // OnPointerDown does.
    if (base) base->SetScreenPosition(Vector2(initialTouchPosition_.x, initialTouchPosition_.y));
    if (!value && knob && base) knob->SetScreenPosition(base->ScreenPosition());
}

void JoystickManager::OnWinOrLose() {
    // The knob offset is forgotten too, so the next level's first frame reads a force of 0.
    touched_ = false;
    stickPosition_ = Vector2(0, 0);
    gameObject().SetActive(false);
}
