/*
 * Moves a panel between a parked, closed state and an open one at anchored position (0, 0),
 * driving position, scale and opacity together. Open and Close go through Run, which starts the
 * Animate coroutine; its end callback calls Show or Hide to write the exact final state and then
 * runs the caller's action. SetValue places the panel at a given fill without a coroutine. Awake
 * leads to Initialize, which applies the starting state unless a caller has already asked for one.
 */
#include "game/toolkit/AnimatedContainer.h"

#include "engine/core/GameError.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"

using engine::Vector2;

void AnimatedContainer::Fields(engine::FieldVisitor& v) {
    v.Field("durationIn", durationIn);
    v.Field("durationOut", durationOut);
    v.Field("parent", parent);
    v.Field("rectTransform", rectTransform);
    v.Field("deactivateOnHide", deactivateOnHide);
    v.Field("startHidden", startHidden);
    v.Field("timeType", timeType);
    v.Field("useAlpha", useAlpha);
    v.Field("canvasGroup", canvasGroup);
    v.Field("alphaCurveIn", alphaCurveIn);
    v.Field("alphaCurveOut", alphaCurveOut);
    v.Field("useScale", useScale);
    v.Field("curveInScale", curveInScale);
    v.Field("targetScale", targetScale);
    v.Field("curveOutScale", curveOutScale);
    v.Field("useMovement", useMovement);
    v.Field("direction", direction);
    v.Field("curveIn", curveIn);
    v.Field("curveOut", curveOut);
}

// Looked up on first use and cached, so a transform assigned in the content takes precedence over
// the lookup. Callers check for null, as the object may have none.
engine::RectTransform* AnimatedContainer::RectTransform() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    return rectTransform.Get();
}

engine::RectTransform* AnimatedContainer::Parent() {
    if (!parent) {
        if (engine::Transform* p = transform().parent())
            parent = p->gameObject().GetComponent<engine::RectTransform>();
    }
    return parent.Get();
}

engine::CanvasGroup* AnimatedContainer::Group() {
    // Panels are authored with a group; one is added when the content left it out.
    if (!canvasGroup) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup.Get();
}

// The two flags go together: a closed panel must neither react to input nor catch clicks meant for
// what lies behind it.
void AnimatedContainer::SetInteractive(bool on) {
    engine::CanvasGroup* g = Group();
    g->interactable = on;
    g->blocksRaycasts = on;
}

// One full panel size away from the origin on the chosen side: a 300 by 200 panel parks at (300,
// 0) for Right and at (0, -200) for Down. Without a rect transform the size counts as zero.
Vector2 AnimatedContainer::ParkedPosition(Direction d) {
    const engine::RectTransform* r = RectTransform();
    const Vector2 size = r ? r->size() : Vector2(0, 0);
    switch (d) {
        case Direction::Right:
            return {size.x, 0};
        case Direction::Left:
            return {-size.x, 0};
        case Direction::Up:
            return {0, size.y};
        case Direction::Down:
            return {0, -size.y};
    }
    return {0, -size.y};
}

// Stores the result as well as returning it. Show gets here through SetValue, so each Show
// refreshes the parked position from the current size, and Hide and the closing animation later
// read the stored value.
Vector2 AnimatedContainer::GetTargetPosition() {
    targetPosition = ParkedPosition(direction);
    return targetPosition;
}

void AnimatedContainer::SetDirection(Direction newDirection, bool overrideCurrentPosition) {
    targetPosition = ParkedPosition(newDirection);
    if (overrideCurrentPosition) {
        if (engine::RectTransform* r = RectTransform()) r->SetAnchoredPosition(targetPosition);
    }
}

void AnimatedContainer::Initialize() {
    if (initialized) return;
    initialized = true;
    (void)RectTransform();
    (void)Parent();
    if (useMovement) {
        // Fills targetPosition before the Hide below reads it.
        SetDirection(direction, false);
        if (engine::RectTransform* r = RectTransform()) r->SetAnchoredPosition({0, 0});
        transform().SetLocalScale({1, 1, 1});
    }
    // A panel that was opened or hidden from code before its Awake keeps that state; applying
    // startHidden now would undo the request.
    if (!alreadyStarted_) {
        if (startHidden) {
            Hide();
        } else {
            Show();
        }
    }
}

void AnimatedContainer::Show() {
    // Set before SetActive, because activating the object can run Awake and with it Initialize,
    // which would otherwise apply startHidden in the middle of this call.
    alreadyStarted_ = true;
    gameObject().SetActive(true);
    if (useMovement) {
        if (engine::RectTransform* r = RectTransform()) r->SetAnchoredPosition({0, 0});
    }
    // Fill 1 reads the in curves at their end. The default ease gives 1 there, which means
    // position (0, 0), full scale and full opacity.
    SetValue(1, curveIn, curveInScale, alphaCurveIn);
    isOpen_ = true;
    SetInteractive(true);
}

void AnimatedContainer::Hide() {
    alreadyStarted_ = true;
    if (useMovement) {
        if (engine::RectTransform* r = RectTransform()) r->SetAnchoredPosition(targetPosition);
    }
    // The default targetScale of (0, 1) folds the panel's width away and keeps its height.
    if (useScale) transform().SetLocalScale({targetScale.x, targetScale.y, 0});
    if (useAlpha) Group()->alpha = 0;
    isOpen_ = false;
    SetInteractive(false);
    if (deactivateOnHide) gameObject().SetActive(false);
}

void AnimatedContainer::Open(Action postAction) {
    alreadyStarted_ = true;
    gameObject().SetActive(true);
    // Also true while the panel is still opening, since Run sets isOpen_ at the start: a second
    // Open then runs its action at once, without waiting for the animation.
    if (isOpen_) {
        engine::SafeInvoke(postAction);
        return;
    }
    Run(true, std::move(postAction));
}

void AnimatedContainer::Close() {
    alreadyStarted_ = true;
    if (!isOpen_) return;
    Close(nullptr);
}

void AnimatedContainer::Close(Action postAction) {
    // With nothing to animate, because the panel is closed or inactive in the hierarchy, the
    // action still runs, so a caller's sequence goes on.
    if (isOpen_ && gameObject().activeInHierarchy()) {
        // Buttons stop responding as soon as closing starts, while blocksRaycasts stays on until
        // Hide, so clicks do not fall through the moving panel.
        Group()->interactable = false;
        Run(false, std::move(postAction));
        return;
    }
    engine::SafeInvoke(postAction);
}

void AnimatedContainer::Run(bool opening, Action postAction) {
    // Two routines must not write the same panel. A stopped one never reaches its end callback, so
    // the action it carried is dropped.
    rutine.Stop();
    isOpen_ = opening;
    // A panel under an inactive parent cannot host its animation: it takes its end state at once
    // so that the caller's action still runs.
    if (!isActiveAndEnabled()) {
        // The stopped routine can no longer clear this flag itself.
        inAnimation_ = false;
        if (opening) {
            Show();
        } else {
            Hide();
        }
        engine::SafeInvoke(postAction);
        return;
    }
    // The flag is cleared and the final state written before the action runs, so an action that
    // opens or closes the panel again starts from settled values.
    auto end = [this, opening, postAction = std::move(postAction)] {
        inAnimation_ = false;
        if (opening) {
            Show();
        } else {
            Hide();
        }
        engine::SafeInvoke(postAction);
    };
    // The curves are passed by address and evaluated on each frame, so they have to be members
    // that last as long as the routine, not temporaries.
    if (opening) {
        StartCoroutine(Animate({0, 0}, {1, 1}, 1, durationIn, &curveIn, &curveInScale,
                               &alphaCurveIn, std::move(end)),
                       &rutine);
    } else {
        StartCoroutine(Animate(targetPosition, targetScale, 0, durationOut, &curveOut,
                               &curveOutScale, &alphaCurveOut, std::move(end)),
                       &rutine);
    }
}

engine::Routine AnimatedContainer::Animate(Vector2 toPosition, Vector2 toScale, float toAlpha,
                                           float duration, const engine::AnimationCurve* move,
                                           const engine::AnimationCurve* scale,
                                           const engine::AnimationCurve* alpha, Action end) {
    inAnimation_ = true;
    engine::RectTransform* r = RectTransform();
    const Vector2 startPosition = r ? r->anchoredPosition() : Vector2(0, 0);
    const Vector2 startScale = Vector2(transform().localScale());
    // The fade starts from the opposite end, whatever the current opacity is.
    const float startAlpha = 1 - toAlpha;
    float t = 0;
    while (t < 1) {
        const float dt = timeType == TimeType::unscaled ? engine::Time::unscaledDeltaTime()
                                                        : engine::Time::deltaTime();
        // t is the finished share of the animation: a frame of 0.03 s in a duration of 0.3 s adds
        // 0.1. A duration of zero or less jumps to 1, which avoids the division and runs the loop
        // body once. The last step may overshoot 1; Show or Hide corrects what that leaves.
        t = duration > 0 ? t + dt / duration : 1.0f;
        if (useMovement && r)
            r->SetAnchoredPosition(startPosition +
                                   (toPosition - startPosition) * move->Evaluate(t));
        if (useScale) {
            // Closing from (1, 1) to (0, 1) with a curve value of 0.5 gives (0.5, 1).
            const Vector2 s = startScale + (toScale - startScale) * scale->Evaluate(t);
            transform().SetLocalScale({s.x, s.y, 0});
        }
        if (useAlpha) Group()->alpha = startAlpha + (toAlpha - startAlpha) * alpha->Evaluate(t);
        // The last step waits a frame as well, so it can be drawn before end() writes the final
        // state and perhaps deactivates the object.
        co_await engine::NextFrame{};
    }
    end();
}

// A rising fill reads the in curves, a falling or repeated one the out curves: 0.4 to 0.6 uses
// curveIn, 0.6 back to 0.4 uses curveOut. Only this overload updates lastValue, so Show and Hide
// do not affect the comparison.
void AnimatedContainer::SetValue(float currentFill) {
    if (currentFill > lastValue) {
        SetValue(currentFill, curveIn, curveInScale, alphaCurveIn);
    } else {
        SetValue(currentFill, curveOut, curveOutScale, alphaCurveOut);
    }
    lastValue = currentFill;
}

// Places the panel without touching isOpen_ or its interactivity. With a parked position of (0,
// -200), a movement curve value of 0.25 gives (0, -150). The scale is uniform and comes from the
// curve alone; targetScale plays no part.
void AnimatedContainer::SetValue(float currentFill, const engine::AnimationCurve& movementCurve,
                                 const engine::AnimationCurve& scaleCurve,
                                 const engine::AnimationCurve& alphaCurve) {
    const Vector2 parked = GetTargetPosition();
    if (useMovement) {
        if (engine::RectTransform* r = RectTransform())
            r->SetAnchoredPosition(parked +
                                   (Vector2(0, 0) - parked) * movementCurve.Evaluate(currentFill));
    }
    if (useScale) {
        const float s = scaleCurve.Evaluate(currentFill);
        transform().SetLocalScale({s, s, 0});
    }
    if (useAlpha) Group()->alpha = alphaCurve.Evaluate(currentFill);
}

// Decides by isOpen_, which flips when an animation starts, so an animated toggle during opening
// turns the panel back towards closed.
void AnimatedContainer::Toggle(bool animated) {
    if (animated) {
        if (isOpen_) {
            Close();
        } else {
            Open();
        }
        return;
    }
    if (isOpen_) {
        Hide();
    } else {
        Show();
    }
}

// Open and Close hold the callback until their animation ends, or run it at once when there is
// none to play; Show and Hide run it straight after the change.
void AnimatedContainer::Execute(Order order, Action callback) {
    switch (order) {
        case Order::Open:
            Open(std::move(callback));
            return;
        case Order::Close:
            Close(std::move(callback));
            return;
        case Order::Show:
            Show();
            engine::SafeInvoke(callback);
            return;
        case Order::Hide:
            Hide();
            engine::SafeInvoke(callback);
            return;
    }
    throw engine::GameError("Argument out of range: order");
}
