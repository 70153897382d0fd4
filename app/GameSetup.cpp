/*
 * Brings an engine from bare to ready for the game in one fixed sequence: type registration,
 * content start, start-up hooks, then the link from the sound and music preferences to the audio.
 * The longer SetUpGame only prepares the engine's config and services and then runs that same
 * sequence, so both ways in share one order. A new subsystem registers its types in the first
 * group and its hooks in the group after the content start.
 */
#include "app/GameSetup.h"

#include "app/SceneArt.h"

#include "engine/anim/AnimTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/content/ContentBoot.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/EngineServices.h"
#include "engine/scene/SceneTypes.h"
#include "game/ai/behaviour/BehaviourSetup.h"
#include "game/ai/behaviour/TreeOverlay.h"
#include "game/ai/nodes/NodesSetup.h"
#include "game/art/AnimationArt.h"
#include "game/characters/CharactersSetup.h"
#include "game/flow/FlowSetup.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/appearance/AppearanceSetup.h"
#include "game/gameplay/camera/CameraSetup.h"
#include "game/gameplay/powerups/PowerUpsSetup.h"
#include "game/localization/LocalizationSetup.h"
#include "game/pickups/PickupsSetup.h"
#include "game/progression/ProgressionSetup.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/AnalyticsInitializer.h"
#include "game/services/audio/AudioSetup.h"
#include "game/stages/StagesSetup.h"
#include "game/states/StatesSetup.h"
#include "game/toolkit/motion/MotionSetup.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/ui/UiSetup.h"

namespace app {

// The engine's services must exist before this is called. The type registrations take no engine,
// while the start-up registrations work on the one passed in.
void SetUpGame(engine::Engine& engine) {
    // Types first: indexing content may check the type names its files use.
    RegisterFlowTypes();
    RegisterStatesTypes();
    RegisterProgressionTypes();
    RegisterLocalizationTypes();
    RegisterUiTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    RegisterAudioTypes();
    RegisterPoolTypes();
    RegisterMotionTypes();
    RegisterGameplayCameraTypes();
    RegisterGameplayTypes();
    RegisterStagesTypes();
    RegisterPowerUpTypes();
    RegisterPickupTypes();
    RegisterAppearanceTypes();
    Art::RegisterAnimationArt();
    RegisterBehaviourTypes();
    RegisterGameNodeTypes();
    RegisterGameplayTypes();
    RegisterCharactersTypes();
    // The engine's own component and asset types belong to the same group as the game's: they too
    // must be known before the content starts.
    engine::RegisterSceneTypes();
    engine::RegisterAnimTypes();
    engine::RegisterCameraTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    InstallSceneArt();
    // The dividing line of the sequence: a type registered below it would come too late for a
    // check made while content is indexed.
    engine::ContentBoot::Start();
    RegisterFlowStartup(engine);
    RegisterStatesStartup(engine);
    RegisterProgressionStartup(engine);
    RegisterUiStartup(engine);
    RegisterAudioStartup(engine);
    BehaviourTreeSystem::Runtime::Core::InstallTreeOverlay(engine);
    // Before the settings assets start, so the preferences' defaults already reach the buses.
    ConnectAudioPreferences(GeneralGameplayManager::OnSoundChanged(),
                            GeneralGameplayManager::OnMusicChanged());
}

// Both config values are written before Make, because the services are built from the config;
// setting them afterwards would leave the services with the old folders.
void SetUpGame(engine::Engine& engine, const std::filesystem::path& contentDir,
               const std::optional<std::filesystem::path>& dataDir) {
    engine.config().contentRoot = contentDir;
    // Without a data folder the config keeps the one it already had.
    if (dataDir) engine.config().dataFolder = *dataDir;
    engine::EngineServices::Make(engine);
    SetUpGame(engine);
}

std::string FirstScenePath() {
    return "scenes/First";
}

}  // namespace app
