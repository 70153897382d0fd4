// Clears a trail across a teleport, so no streak is drawn across the map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TrailRenderer;
}
class Teleportable;

class TeleportableTrail : public engine::Component {
public:
    engine::Ref<Teleportable> teleportable;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Clear();

    engine::Ref<engine::TrailRenderer> trailRenderer_;
    engine::ScopedSubscription<> postTeleport_;
};
