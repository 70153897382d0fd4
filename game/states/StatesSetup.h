// Registers the game states' scene component with the content loader and the root state's
// start-up hook with the engine (after the first scene has loaded).
#pragma once

namespace engine {
class Engine;
}

void RegisterStatesTypes();
void RegisterStatesStartup(engine::Engine& engine);
