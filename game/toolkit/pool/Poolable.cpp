/*
 * Holds the pool key and parked flag, and announces changes through events.
 */
#include "game/toolkit/pool/Poolable.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

const std::string& Poolable::Key() {
    // The name is stored once, so renaming the object later does not move it to another pool.
    if (key.empty()) key = gameObject().GetName();
    return key;
}

void Poolable::SetIsPooled(bool value) {
    // Stored first, so handlers reading IsPooled see the new state.
    _isPooled = value;
    if (value) {
        OnEnqueue.Invoke();
    } else {
        OnDequeue.Invoke();
    }
}

void Poolable::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
}

void Poolable::OnDestroy() {
    OnAnyPoolableDestroy().Invoke(*this);
}
