// The win counter behind the skin offer: every entry into the win state adds one (the states
// hand in the win state's entry event), and once it
// reaches `winsPerSkinVideoReward` (while a skin is locked) the win screen offers that skin for a
// rewarded video and resets the count. Saved under the root key "Rewards". Also holds the coin
// range of the chest room.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/saving/ISaveLoadAsJson.h"

class GameRewardsManager : public RuntimeScriptableSingleton<GameRewardsManager>,
                           public SaveSystem::ISaveLoadAsJson {
public:
    using Json = SaveSystem::Json;

    int winsPerSkinVideoReward = 5;         // wins needed before the skin offer
    engine::Vector2 coinRewardRange{1, 5};  // a chest's coins are drawn here, then times 10

    ~GameRewardsManager() override;
    // Zeroes the count, registers with the save registry.
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] int RemainingWinsForVideoReward() const { return remainingWinsForVideoReward_; }
    [[nodiscard]] static bool IsVideoRewardSkinReady();
    // No save by itself: the win state's saves write it.
    static void ResetVideoRewardSkinCounter() { Instance().remainingWinsForVideoReward_ = 0; }
    void AdvanceWinCounter() { ++remainingWinsForVideoReward_; }
    void OnWinStatePreEnter() { ++remainingWinsForVideoReward_; }
    // Counts a win at every raise of `winEntered`, while this asset lives; a second call replaces
    // the first.
    void CountWinsOf(engine::Event<>& winEntered);

    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "Rewards"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    int remainingWinsForVideoReward_ = 0;  // wins since the last offer; counts up without bound
    engine::ScopedSubscription<> winCounting_;
};
