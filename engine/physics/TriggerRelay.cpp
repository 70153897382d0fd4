/*
 * Routes trigger contacts to three shared events, with `planar` deciding whether the solid or the
 * planar handlers raise them.
 */
#include "engine/physics/TriggerRelay.h"

#include "engine/content/FieldVisitor.h"

namespace engine {

void TriggerRelay::Fields(FieldVisitor& visitor) {
    visitor.Field("planar", planar);
}

void TriggerRelay::OnTriggerEnter(Collider& other) {
    // `planar` is read on each call, so changing it between an enter and its exit drops that exit.
    if (!planar) onEnter.Invoke(other);
}
void TriggerRelay::OnTriggerStay(Collider& other) {
    if (!planar) onStay.Invoke(other);
}
void TriggerRelay::OnTriggerExit(Collider& other) {
    if (!planar) onExit.Invoke(other);
}
void TriggerRelay::OnPlanarTriggerEnter(Collider& other) {
    if (planar) onEnter.Invoke(other);
}
void TriggerRelay::OnPlanarTriggerStay(Collider& other) {
    if (planar) onStay.Invoke(other);
}
void TriggerRelay::OnPlanarTriggerExit(Collider& other) {
    if (planar) onExit.Invoke(other);
}

}  // namespace engine
