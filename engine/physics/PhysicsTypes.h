// Registers the physics components under their content names: "Rigidbody", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "MeshCollider", "TriggerRelay".
#pragma once

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
