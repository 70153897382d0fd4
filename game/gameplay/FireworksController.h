// The win fireworks: a scene singleton holding a few particle effects. Play switches each
// effect's object on and plays it; Stop ends their emission and lets the sparks fade. The user's
// character plays them on a win (its own set, or this shared one moved to where it stands); the
// show goes on while the win screen stays and stops when the win state is left. A show still
// running when a level starts is cleared, so it never plays over that level.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/bases/MonoSingleton.h"

namespace engine {
class ParticleSystem;
}

class FireworksController final : public MonoSingleton<FireworksController> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Fields(engine::FieldVisitor& v) override;

    void Play();
    // Moves this object to `position` first (the shared show, played where the winner stands).
    void PlayAt(const engine::Vector3& position);
    void Stop();
    // Whether some effect is emitting or still has sparks alive.
    [[nodiscard]] bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription<> start_;
    engine::ScopedSubscription<> winExit_;
};
