// Opens and closes an interface panel: slides it in from a side, grows it and fades it in, each
// along its own curve, and does the reverse towards a parked position, scale and full
// transparency when closing, optionally switching the panel's object off. Show and Hide put the
// panel in its open or closed state at once; SetValue scrubs it to any fill between closed (0)
// and open (1). Panels animate in real time by default, so they run while the game is paused.
//
// IsOpen flips when an animation starts; the exact end state is written by Show or Hide when it
// ends. A new open or close stops the running one and starts from where the panel is.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/toolkit/CoreExtentions.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

class AnimatedContainer : public engine::Component {
public:
    enum class Direction : std::int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };
    enum class TimeType : std::int32_t { scaled = 0, unscaled = 1 };
    enum class Order : std::int32_t { Open = 0, Close = 1, Show = 2, Hide = 3 };
    using Action = std::function<void()>;

    float durationIn = 0.3f;   // seconds of the open animation
    float durationOut = 0.3f;  // seconds of the close animation
    RoutineSlot rutine;        // the running open or close routine
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::RectTransform> rectTransform;
    bool deactivateOnHide = true;
    bool startHidden = true;  // state at creation when nothing was asked before
    TimeType timeType = TimeType::unscaled;
    bool useAlpha = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::AnimationCurve alphaCurveIn = Ease();
    engine::AnimationCurve alphaCurveOut = Ease();
    bool useScale = true;
    engine::AnimationCurve curveInScale = Ease();
    engine::Vector2 targetScale{0, 1};  // scale of the closed state
    engine::AnimationCurve curveOutScale = Ease();
    bool useMovement = true;
    Direction direction = Direction::Down;  // side towards which the panel leaves
    engine::AnimationCurve curveIn = Ease();
    engine::AnimationCurve curveOut = Ease();
    engine::Vector2 targetPosition{0, 0};  // anchored position of the closed state
    bool initialized = false;
    float lastValue = 0;  // last fill given to SetValue(currentFill)

    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] bool IsOpen() const { return isOpen_; }
    [[nodiscard]] bool InAnimation() const { return inAnimation_; }
    [[nodiscard]] engine::RectTransform* Parent();
    [[nodiscard]] engine::RectTransform* RectTransform();

    void Open(Action postAction = nullptr);
    void Close();
    void Close(Action postAction);
    void Show();
    void Hide();
    void Toggle(bool animated);
    // An order other than the four raises an argument-out-of-range error naming "order".
    void Execute(Order order, Action callback);
    void SetValue(float currentFill);
    void SetValue(float currentFill, const engine::AnimationCurve& movementCurve,
                  const engine::AnimationCurve& scaleCurve,
                  const engine::AnimationCurve& alphaCurveIn);
    void SetDirection(Direction newDirection, bool overrideCurrentPosition);
    engine::Vector2 GetTargetPosition();
    void Initialize();

    static engine::AnimationCurve Ease() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

protected:
    void Awake() override { Initialize(); }
    void OnDisable() override { inAnimation_ = false; }

private:
    engine::Vector2 ParkedPosition(Direction d);
    engine::CanvasGroup* Group();
    void SetInteractive(bool on);
    engine::Routine Animate(engine::Vector2 toPosition, engine::Vector2 toScale, float toAlpha,
                            float duration, const engine::AnimationCurve* move,
                            const engine::AnimationCurve* scale,
                            const engine::AnimationCurve* alpha, Action end);
    void Run(bool opening, Action postAction);

    bool alreadyStarted_ = false;
    bool isOpen_ = false;
    bool inAnimation_ = false;
};
