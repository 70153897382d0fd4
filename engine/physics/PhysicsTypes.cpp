/*
 * Binds each physics component class to the name under which content refers to it. The strings are
 * part of the content format, so renaming one breaks content that uses the old name. Collider has
 * no entry because it is abstract.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerRelay.h"

namespace engine {

void RegisterPhysicsTypes() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<TriggerRelay>("TriggerRelay");
}

}  // namespace engine
