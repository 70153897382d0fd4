/*
 * Looks up the mesh renderer's first material once at start; without a renderer or a material,
 * IconMaterial returns null.
 */
#include "game/gameplay/powerups/PowerUpIconAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/scene/MeshRenderer.h"

namespace Gameplay::PowerUps {

void PowerUpIconAnimation::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    material_ =
        renderer && !renderer->materials().empty() ? &renderer->materials().front() : nullptr;
}

}  // namespace Gameplay::PowerUps
