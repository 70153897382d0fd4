/*
 * Holds an object's pool key and parked flag, and raises the events that the registry and other
 * listeners react to.
 */
#include "game/toolkit/pool/Poolable.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

const std::string& Poolable::Key() {
    if (key_.empty()) key_ = gameObject().GetName();
    return key_;
}

void Poolable::SetIsPooled(bool value) {
    // Stored before the event, so that a handler sees the new state and may change it again.
    isPooled_ = value;
    if (value) {
        OnEnqueue.Invoke();
    } else {
        OnDequeue.Invoke();
    }
}

void Poolable::Fields(engine::FieldVisitor& v) {
    v.Field("key", key_);
}

void Poolable::OnDestroy() {
    OnAnyPoolableDestroy().Invoke(*this);
}
