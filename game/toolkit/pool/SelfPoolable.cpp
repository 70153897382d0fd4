/*
 * Returns an object to GameObjectPoolController through its Poolable, either directly or from a
 * routine that waits first. One routine handle is kept, so at most one wait is pending.
 */
#include "game/toolkit/pool/SelfPoolable.h"

#include "engine/content/FieldVisitor.h"
#include "game/toolkit/pool/GameObjectPoolController.h"

namespace {

engine::Routine WaitThen(float seconds, SelfPoolable& self) {
    co_await engine::WaitForSeconds{seconds};
    self.Enqueue();
}

}  // namespace

void SelfPoolable::Awake() {
    if (!poolable) poolable = GetComponent<Poolable>();
    if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

void SelfPoolable::OnEnable() {
    if (startWaitTimeOnEnable) WaitAndPool(waitTime);
}

void SelfPoolable::OnDisable() {
    // The routine holds a plain reference to this component, so it must not run on past it.
    currentRoutine_.Stop();
}

void SelfPoolable::WaitAndPool(float targetWaitTime) {
    // Stopped before the active check, so a new request replaces the old wait instead of adding a
    // second one.
    currentRoutine_.Stop();
    if (!isActiveAndEnabled())
        return;  // a routine needs an active host; a parked object waits for nothing
    StartCoroutine(WaitThen(targetWaitTime, *this), &currentRoutine_);
}

void SelfPoolable::Enqueue() {
    GameObjectPoolController::Enqueue(poolable.Get());
}

void SelfPoolable::Fields(engine::FieldVisitor& v) {
    v.Field("poolable", poolable);
    v.Field("startWaitTimeOnEnable", startWaitTimeOnEnable);
    v.Field("waitTime", waitTime);
}

void ClearSelfPoolables(engine::GameObject& go) {
    for (SelfPoolable* s : go.GetComponentsInChildren<SelfPoolable>()) {
        if (s->isActiveAndEnabled()) s->Enqueue();
    }
}
