/*
 * Funnels the three planar contact callbacks into one helper, which raises a code event and its
 * content counterpart with the same collider.
 */
#include "game/gameplay/OnTriggerComponent.h"

#include "engine/content/FieldVisitor.h"

void OnTriggerComponent::Fields(engine::FieldVisitor& v) {
    v.Field("useCoreEvents", useCoreEvents);
}

void OnTriggerComponent::Raise(engine::Event<engine::Collider&>& code,
                               engine::Event<engine::Collider&>& content, engine::Collider& other) {
    // Checked once, before both events: a code listener that disables this component does not stop
    // the content event of the same contact.
    if (!isActiveAndEnabled()) return;
    code.Invoke(other);
    if (useCoreEvents) content.Invoke(other);
}

void OnTriggerComponent::OnPlanarTriggerEnter(engine::Collider& other) {
    Raise(OnEnter, OnEnterCE, other);
}
void OnTriggerComponent::OnPlanarTriggerStay(engine::Collider& other) {
    Raise(OnStay, OnStayCE, other);
}
void OnTriggerComponent::OnPlanarTriggerExit(engine::Collider& other) {
    Raise(OnExit, OnExitCE, other);
}
