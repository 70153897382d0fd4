// Registers the flow's component and asset types with the content loader and its start-up hooks
// with the engine: the settings-asset initializer before the first scene; the global update
// object after it. The root state's hook is the game states' own (states/StatesSetup.h).
#pragma once

namespace engine {
class Engine;
}

void RegisterFlowTypes();
void RegisterFlowStartup(engine::Engine& engine);
