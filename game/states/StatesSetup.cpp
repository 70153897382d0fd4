/*
 * Registers the scene component by name and adds the start-up hook that may launch the state tree.
 */
#include "game/states/StatesSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/states/RootState.h"
#include "game/states/RootStateInitializer.h"
#include "game/states/WinState.h"

void RegisterStatesTypes() {
    engine::ComponentRegistry::Register<RootStateInitializer>("RootStateInitializer");
}

void RegisterStatesStartup(engine::Engine& engine) {
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene, [] {
        // Every entry into the win state counts towards the skin offer.
        if (GameRewardsManager::IsInitialized()) {
            // Has to precede AutoInitialize, which can start the flow at once. It is skipped when
            // no rewards manager exists.
            GameRewardsManager::Instance().CountWinsOf(GameStates::WinState::OnPreEnter());
        }
        GameStates::RootState::AutoInitialize();
    });
}
