/*
 * Registers RootStateInitializer with the component registry under its name and hooks
 * RootState::AutoInitialize to the engine's startup phase after the first scene.
 */
#include "game/flow/states/StatesSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/flow/states/RootState.h"
#include "game/flow/states/RootStateInitializer.h"

void RegisterStatesTypes() {
    engine::ComponentRegistry::Register<RootStateInitializer>("RootStateInitializer");
}

void RegisterStatesStartup(engine::Engine& engine) {
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene,
                          [] { GameStates::RootState::AutoInitialize(); });
}
