/*
 * Turns one Kill call into a fixed sequence: shake, dead flag, listeners, delayed tomb, then the
 * response for the object itself. Enabling the component can bring the character back to life, and
 * both enabling and disabling drop a pending tomb, so one life's tomb cannot rise in the next.
 */
#include "game/gameplay/Killable.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/toolkit/pool/SelfPoolable.h"
#include "game/toolkit/pool/SetPooler.h"

void Killable::Kill() {
    // Since the flag drops before the listeners run, a Kill made from inside one returns here.
    if (!isAlive_ || isInvulnerable) return;
    ShakeCamera();
    // Dead before any listener runs, so every listener sees the character as dead.
    isAlive_ = false;
    OnDead.Invoke();
    OnAnyDead().Invoke(this);
    // A listener may have switched the character off; a switched-off character shows no tomb.
    if (isActiveAndEnabled()) {
        CoreExtentions::WaitAndExecute(*this, tombRoutine_, timeToShowTomb, false,
                                       [this] { TombAppear(); });
    }
    switch (response) {
        case Type::None:
            break;
        case Type::Destroy:
            engine::Destroy(gameObject());
            break;
        case Type::Pool:
            if (SelfPoolable* pool = selfPoolable.Get()) {
                pool->Enqueue();
            } else {
                engine::Log::Error("Killable " + gameObject().GetName() +
                                   ": no SelfPoolable to return the character to its pool");
            }
            break;
    }
}

// OnTombAppear fires even when no tomb could be placed, so its listeners must not count on one.
void Killable::TombAppear() {
    if (auto* pool = tombPool.Get()) {
        if (Poolable* tomb = pool->Dequeue()) {
            // Positioned before it is switched on, so enabling code sees the final place.
            tomb->transform().SetPosition(transform().position());
            tomb->gameObject().SetActive(true);
        }
    } else {
        engine::Log::Warning("Killable " + gameObject().GetName() + ": no tomb pool");
    }
    OnTombAppear.Invoke();
}

void Killable::CancelTombAppear() {
    tombRoutine_.Stop();
}

void Killable::OnEnable() {
    // Without setAliveOnEnable, a dead character stays dead when enabled again.
    if (setAliveOnEnable) isAlive_ = true;
    CancelTombAppear();
}

void Killable::OnDisable() {
    CancelTombAppear();
}

void Killable::Awake() {
    // A reference set in content wins over the lookup on the same object.
    if (!selfPoolable) selfPoolable = GetComponent<SelfPoolable>();
}

void Killable::Fields(engine::FieldVisitor& v) {
    v.Field("timeToShowTomb", timeToShowTomb);
    v.Field("shakeAmplitudeOnDead", shakeAmplitudeOnDead);
    v.Field("shakeFrequencyOnDead", shakeFrequencyOnDead);
    v.Field("shakeDuration", shakeDuration);
    v.Field("tombPool", tombPool);
    v.Field("response", response);
    // An enum read from a number can hold a value with no enumerator. For 5, raw keeps the 5 for
    // the message while the field falls back to None before Reject runs.
    if (response != Type::None && response != Type::Destroy && response != Type::Pool) {
        const int raw = static_cast<int>(response);
        response = Type::None;
        v.Reject("response",
                 "must be 0 (None), 1 (Destroy) or 2 (Pool), not " + std::to_string(raw));
    }
    v.Field("selfPoolable", selfPoolable);
    v.Field("isInvulnerable", isInvulnerable);
    v.Field("setAliveOnEnable", setAliveOnEnable);
}

void Killable::ShakeCamera() const {
    if (CameraController* camera = CameraController::Instance()) {
        camera->ShakeScreen(nullptr, shakeDuration, shakeAmplitudeOnDead, shakeFrequencyOnDead);
    }
}
