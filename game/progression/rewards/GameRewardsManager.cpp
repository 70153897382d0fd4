/*
 * Keeps a running count of wins, raised by an event subscription, compared with a threshold and
 * stored in the save through the registry it joins at initialization.
 */
#include "game/progression/rewards/GameRewardsManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"

GameRewardsManager::~GameRewardsManager() {
    // The registry is reached only while an engine is current; an asset destroyed after that
    // leaves it alone.
    if (!engine::Engine::HasCurrent()) return;
    GameDataManager::Unregister(*this);
}

void GameRewardsManager::InitializeSingleton() {
    remainingWinsForVideoReward_ = 0;
    RuntimeScriptableSingleton::InitializeSingleton();
    GameDataManager::Register(*this);
}

void GameRewardsManager::CountWinsOf(engine::Event<>& winEntered) {
    winCounting_ = engine::ScopedSubscription<>(winEntered, [this] { OnWinStatePreEnter(); });
}

void GameRewardsManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("winsPerSkinVideoReward", winsPerSkinVideoReward);
    v.Field("coinRewardRange", coinRewardRange);
}

bool GameRewardsManager::IsVideoRewardSkinReady() {
    const GameRewardsManager& self = Instance();
    // With a threshold of 5, a count of 4 is not ready, while 5 and 6 are. Whether a skin is still
    // locked is not checked here.
    return self.remainingWinsForVideoReward_ >= self.winsPerSkinVideoReward;
}

GameRewardsManager::Json GameRewardsManager::GetSave() {
    Json json = Json::object();
    // Holds the wins counted so far, not the wins left.
    json["remainingWins"] = remainingWinsForVideoReward_;
    return json;
}

void GameRewardsManager::Load(const Json& data) {
    SaveSystem::ReadInteger(data, "remainingWins", {RootKey(), "remainingWins"}, 0,
                            std::numeric_limits<int>::max(), remainingWinsForVideoReward_);
}

void GameRewardsManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}
