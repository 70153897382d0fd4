#include "game/services/ads/AdManager.h"

void AdManager::ShowVideoReward(const std::function<void()>& actionFinished,
                                const std::function<void()>& /*actionOnError*/,
                                bool /*forceShow*/) {
    if (actionFinished) actionFinished();
}

void AdManager::Awake() {
    MonoSingleton::Awake();
    // Survives scene loads from its creation, whatever the scene's field says.
    engine::DontDestroyOnLoad(gameObject());
}

#include "engine/content/ComponentRegistry.h"

void RegisterAdsTypes() {
    engine::ComponentRegistry::Register<AdManager>("AdManager");
}
