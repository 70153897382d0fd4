// One end of a pair of teleport pads: a Teleportable that walks into this pad's trigger comes
// out of the partner pad at the same offset. Whatever has just arrived on a pad is remembered
// until it leaves that pad's trigger, so it is not sent straight back. A switched-off pad ignores
// entries but still receives. A pad without a partner teleports nothing (and says so once).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

class AudioEventEmitter;
class Teleportable;

class Portal : public engine::Component, public engine::TriggerListener {
public:
    engine::Event<> OnActivated;

    engine::Ref<Portal> target;  // the partner pad
    engine::Ref<AudioEventEmitter> clip;

    // Teleports `iCanTeleport` (whose transform is `otherTransform`) from `portal` onto this pad.
    void Receive(Teleportable& iCanTeleport, engine::Transform& otherTransform, Portal& portal);
    void TurnOn() { SetEnabled(true); }
    void TurnOff() { SetEnabled(false); }
    void Turn(bool on) { SetEnabled(on); }
    // Arrivals not yet gone from this pad's trigger.
    [[nodiscard]] std::size_t TeleportedCount() const { return teleported_.size(); }

    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Teleportable>> teleported_;
    bool warnedNoTarget_ = false;
};
