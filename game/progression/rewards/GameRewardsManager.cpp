/*
 * Counts wins and compares the count with a threshold. The event passed to CountWinsOf drives the
 * counter, IsVideoRewardSkinReady reads it, and ResetVideoRewardSkinCounter starts it over.
 * Whether a skin is still locked is not checked here.
 */
#include "game/progression/rewards/GameRewardsManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "game/saving/GameDataManager.h"

GameRewardsManager::~GameRewardsManager() {
    if (!engine::Engine::HasCurrent()) return;
    GameDataManager::Unregister(*this);
}

void GameRewardsManager::InitializeSingleton() {
    // Zeroed before the registration, so a count loaded from then on is not wiped.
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
    // Not an equality test, since the count runs on past the threshold: with 5 needed, 4 is not
    // ready, 5 and 7 are.
    return self._remainingWinsForVideoReward >= self.winsPerSkinVideoReward;
}

GameRewardsManager::Json GameRewardsManager::GetSave() {
    Json json = Json::object();
    // Despite the key, this is the number of wins counted so far, not of wins left.
    json["remainingWins"] = _remainingWinsForVideoReward;
    return json;
}

void GameRewardsManager::Load(const Json& data) {
    auto it = data.find("remainingWins");
    if (it == data.end() || !it->is_number_integer()) return;
    const auto wins = it->get<long long>();
    // A value outside int leaves the current count in place, as a missing or non-integer one does.
    if (wins < std::numeric_limits<int>::min() || wins > std::numeric_limits<int>::max()) return;
    _remainingWinsForVideoReward = static_cast<int>(wins);
}

void GameRewardsManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}
