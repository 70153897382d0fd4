/*
 * Connects the flow code to the engine in two separate steps: one makes types known by name to the
 * content system, the other queues start-up work. Neither creates a flow object itself; that is
 * left to content loading and to the hooks when their phase comes.
 */
#include "game/flow/FlowSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/bases/GlobalUpdate.h"
#include "game/bases/QuickComponentSingleton.h"
#include "game/bases/RuntimeScriptableSingletonInitializer.h"
#include "game/bases/ScriptableSettings.h"
#include "game/flow/GameStateProxy.h"
#include "game/flow/GameStatesManager.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/QualityManager.h"
#include "game/flow/ScenesManager.h"
#include "game/flow/TargetFrameRate.h"
#include "game/flow/TimeManager.h"
#include "game/toolkit/Empty.h"

// Each string is the name its type is looked up by, so it must match the name used in content even
// if the class is renamed. Components and assets go to different registries, and a type has to be
// registered before content naming it is loaded.
void RegisterFlowTypes() {
    engine::ComponentRegistry::Register<Empty>("Empty");
    engine::ComponentRegistry::Register<QuickComponentSingleton>("QuickComponentSingleton");
    engine::ComponentRegistry::Register<ReplaceableSingleton>("ReplaceableSingleton");
    engine::ComponentRegistry::Register<GameStateProxy>("GameStateProxy");
    engine::ComponentRegistry::Register<QualityManager>("QualityManager");
    engine::ComponentRegistry::Register<TargetFrameRate>("TargetFrameRate");
    engine::AssetTypes::Register<RuntimeScriptableSingletonInitializer>(
        "RuntimeScriptableSingletonInitializer");
    engine::AssetTypes::Register<GameStateMachineCore::GameStatesManager>("GameStatesManager");
    engine::AssetTypes::Register<ScenesManager>("ScenesManager");
    engine::AssetTypes::Register<GeneralGameplayManager>("GeneralGameplayManager");
    engine::AssetTypes::Register<TimeManager>("TimeManager");
    engine::AssetTypes::Register<ScriptableSettingsManager>("ScriptableSettingsManager");
    engine::AssetTypes::Register<ScriptableTag>("ScriptableTag");
}

// The hooks capture nothing, so they stay valid after this call returns.
void RegisterFlowStartup(engine::Engine& engine) {
    engine.AddStartupHook(engine::StartupPhase::BeforeFirstScene,
                          [] { RuntimeScriptableSingletonInitializer::Initialize(); });
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene,
                          [] { GlobalUpdate::Initialize(); });
}
