/*
 * Enters the surface and agent classes in the component registry, each under its own class name.
 */
#include "engine/nav/NavTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavTypes() {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
