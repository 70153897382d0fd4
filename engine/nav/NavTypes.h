// Registers the navigation components under their content names: "NavMeshSurface",
// "NavMeshAgent".
#pragma once

namespace engine {

void RegisterNavTypes();

}  // namespace engine
