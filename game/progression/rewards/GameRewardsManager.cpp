#include "game/progression/rewards/GameRewardsManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"

GameRewardsManager::~GameRewardsManager() {
    if (!engine::Engine::HasCurrent()) return;
    GameDataManager::Unregister(*this);
}

void GameRewardsManager::InitializeSingleton() {
    _remainingWinsForVideoReward = 0;
    RuntimeScriptableSingleton::InitializeSingleton();
    GameDataManager::Register(*this);
}

void GameRewardsManager::CountWinsOf(engine::Event<>& winEntered) {
    _winCounting = engine::ScopedSubscription<>(winEntered, [this] { OnWinStatePreEnter(); });
}

void GameRewardsManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("winsPerSkinVideoReward", winsPerSkinVideoReward);
    v.Field("coinRewardRange", coinRewardRange);
}

bool GameRewardsManager::IsVideoRewardSkinReady() {
    const GameRewardsManager& self = Instance();
    return self._remainingWinsForVideoReward >= self.winsPerSkinVideoReward;
}

GameRewardsManager::Json GameRewardsManager::GetSave() {
    Json json = Json::object();
    json["remainingWins"] = _remainingWinsForVideoReward;
    return json;
}

void GameRewardsManager::Load(const Json& data) {
    SaveSystem::ReadInteger(data, "remainingWins", {RootKey(), "remainingWins"}, 0,
                            std::numeric_limits<int>::max(), _remainingWinsForVideoReward);
}

void GameRewardsManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}
