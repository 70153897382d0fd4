/*
 * Stores the flag before raising the event, so a listener reading it sees the new value.
 */
#include "game/gameplay/Targetable.h"

#include "engine/content/FieldVisitor.h"

void Targetable::SetTargetable(bool state) {
    if (state == targetable) return;
    targetable = state;
    OnChange.Invoke(state);
}

void Targetable::Fields(engine::FieldVisitor& v) {
    v.Field("targetable", targetable);
}
