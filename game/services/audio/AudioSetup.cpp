/*
 * Wires the audio classes into the engine in three independent steps: type names for the content
 * loader, a start-up hook, and subscriptions that carry preference changes to the static volume
 * setters.
 */
#include "game/services/audio/AudioSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/services/audio/AudioMixerManager.h"
#include "game/services/audio/AudioSource.h"
#include "game/services/audio/MainAudioListener.h"
#include "game/services/audio/MainThemePlayer.h"
#include "game/services/audio/PlayWithEvent.h"
#include "game/services/audio/SFXClip.h"
#include "game/services/audio/SFXManager.h"
#include "game/services/audio/SFXPlayer.h"

void RegisterAudioTypes() {
    engine::ComponentRegistry::Register<AudioEventEmitter>("AudioEventEmitter");
    engine::ComponentRegistry::Register<AudioSource>("AudioSource");
    engine::ComponentRegistry::Register<PlayWithEvent>("PlayWithEvent");
    engine::ComponentRegistry::Register<SFXPlayer>("SFXPlayer");
    engine::ComponentRegistry::Register<MainThemePlayer>("MainThemePlayer");
    engine::ComponentRegistry::Register<MainAudioListener>("MainAudioListener");
    // These three are assets rather than components on an object, so they go to the asset
    // registry.
    engine::AssetTypes::Register<AudioMixerManager>("AudioMixerManager");
    engine::AssetTypes::Register<SFXManager>("SFXManager");
    engine::AssetTypes::Register<SFXClip>("SFXClip");
}

void RegisterAudioStartup(engine::Engine& engine) {
    // The hook captures nothing and the pool it fills is static, so it depends on no object's
    // lifetime.
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene, [] { SFXManager::Initialize(); });
}

void ConnectAudioPreferences(engine::Event<bool>& soundChanged, engine::Event<bool>& musicChanged) {
    // Both handlers are static and look up the singleton at each call, so subscribing needs no
    // instance yet.
    soundChanged.Subscribe(&AudioMixerManager::SetSound);
    musicChanged.Subscribe(&AudioMixerManager::SetMusic);
}
