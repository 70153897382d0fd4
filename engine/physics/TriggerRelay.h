// Re-raises the trigger contacts of the colliders on its object and below it as events, so an
// object can hear what a child's collider touches without a listener of its own there. With
// `planar` it relays planar contacts instead of solid ones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

class TriggerRelay final : public Component, public TriggerListener, public PlanarTriggerListener {
public:
    bool planar = false;  // content field: relay planar contacts (else solid ones)

    Event<Collider&> onEnter;
    Event<Collider&> onStay;
    Event<Collider&> onExit;

    void Fields(FieldVisitor& visitor) override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnPlanarTriggerEnter(Collider& other) override;
    void OnPlanarTriggerStay(Collider& other) override;
    void OnPlanarTriggerExit(Collider& other) override;
};

}  // namespace engine
