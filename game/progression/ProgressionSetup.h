// Registers the progression's asset types (save registry, inventory, skins, pets, rewards,
// nicknames, and the tunables and time control that are built with them) and the name-tag
// component with the content loader, and its start-up hook with the engine: the save registry after
// the first scene.
#pragma once

namespace engine {
class Engine;
}

void RegisterProgressionTypes();
void RegisterProgressionStartup(engine::Engine& engine);
