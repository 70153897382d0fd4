// The ads facade: every rewarded request is granted inside the call, and the facade lives on a
// scene object that survives scene loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/services/ads/AdManager.h"

namespace {

TEST(AdManager, ShowVideoRewardGrantsBeforeReturningAndNeverReportsAnError) {
    engine::Engine engine;
    engine::LogCapture log;
    AdManager& ads = engine::GameObject::Create("Ads").AddComponent<AdManager>();
    EXPECT_EQ(&ads.gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());

    int coins = 0;
    int errors = 0;
    ads.ShowVideoReward([&] { coins += 2; }, [&] { ++errors; });
    EXPECT_EQ(coins, 2) << "the reward is applied when the request returns";
    ads.ShowVideoReward([&] { coins += 2; }, nullptr, true);
    EXPECT_EQ(coins, 4) << "once per request";
    // Without a finished callback: nothing happens and nothing is reported.
    log.Clear();
    ads.ShowVideoReward(nullptr, [&] { ++errors; });
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
