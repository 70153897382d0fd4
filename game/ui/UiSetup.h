// Registers the interface's component and asset types (widgets, panels, screens, modal windows,
// layout helpers) with the content loader, and its start-up hook with the engine: the modal
// window controller after the first scene.
#pragma once

namespace engine {
class Engine;
}

void RegisterUiTypes();
void RegisterUiStartup(engine::Engine& engine);
