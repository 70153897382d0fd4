/*
 * Forwards a component's name, transform and routine calls to its object and the current engine,
 * and switches its enabled state. gameObject_ is null until GameObject attaches the component, so
 * calls that read it must not be made from a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::GetName() const {
    return gameObject_->GetName();
}

void Component::SetEnabled(bool enabled) {
    if (isTransform_ || enabled_ == enabled) return;
    enabled_ = enabled;
    // While the object is inactive or Awake has not run, only the flag changes; ActivateComponent
    // reads it later.
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable finds it and calls
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
        Engine::Current().QueueStart(*this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine, RoutineHandle* slot) {
    if (!gameObject_->activeInHierarchy()) {
        throw GameError("Coroutine couldn't be started because the game object '" +
                        gameObject_->GetName() + "' is inactive!");
    }
    return Engine::Current().routines().Start(*this, std::move(routine), slot);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAllFor(*this);
}

void Component::Fields(FieldVisitor&) {}

}  // namespace engine
