/*
 * Hands the two content registries the C++ type behind each animation name: components go to
 * ComponentRegistry, clips and controllers to AssetTypes.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/LookAtConstraint.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    // The strings are the registered keys, separate from the C++ names, so renaming a class must
    // leave them alone.
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<LookAtConstraint>("LookAtConstraint");
    AssetTypes::Register<AnimationClip>("AnimationClip");
    AssetTypes::Register<AnimatorController>("AnimatorController");
}

}  // namespace engine
