// Pets bought with coins, and the win counter of the skin offer.
#include <gtest/gtest.h>

#include "engine/content/AtomicFile.h"
#include "game/savefile/SaveCodec.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/TempFolder.h"

namespace {

using Inventory::PlayerInventory;
using Pets::PetsManager;
using Json = SaveSystem::Json;

// Checks buying and loading pets through PetsManager, and the win count that makes the video
// reward skin ready in GameRewardsManager. A purchase goes from a Product to the coin count and
// the owned set, and then to the save file, which is decoded to confirm both. Wins arrive through
// an event that the rewards manager subscribes to. Loading is tested by handing small JSON trees
// straight to each manager, without a file.
class PetsTest : public testing::Test {
protected:
    // Declared before the game, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the game.
    TempFolder folder;
    ProgressionGame game{folder.Path()};
};

TEST_F(PetsTest, APetCostsTenCoinsAndOneSaveWritesBothChanges) {
    game.StartMainGame();
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        // Modify adds a difference, so this sets the balance: 9 - 0 adds 9, then 10 - 9 adds 1, as
        // the refused purchase took nothing.
        PlayerInventory::Modify("Coin", c.coins - PlayerInventory::GetCoin(), false);
        // Cleared after the coins are set, so that the count below covers the purchase alone.
        game.log.Clear();
        Product product = game.pets->GetProduct(2);
        EXPECT_EQ(product.cost, 10);
        EXPECT_EQ(product.icon, "pet_Owl");
        EXPECT_EQ(product.TryBuy(), c.bought) << c.coins;
        EXPECT_EQ(PetsManager::IsOwned(2), c.bought);
        EXPECT_EQ(game.log.Count("Save request"), c.bought ? 1 : 0);
    }
    std::string bytes;
    ASSERT_TRUE(engine::ReadWholeFile(game.SavePath(), bytes));
    const Json document = *SaveSystem::SaveCodec::Decode(bytes).document;
    // 10 - 10 leaves 0. A save made between the two changes would show the file with only one of
    // them.
    EXPECT_EQ(document["Player Inventory"]["Items"]["Coin"], 0);
    EXPECT_EQ(document["Pets"]["Owned"], Json({2}));
}

TEST_F(PetsTest, EquippingOnlyLogsAndNothingIsEverEquipped) {
    Product product = game.pets->GetProduct(0);
    // Pet 0 was not bought here, so being equippable does not depend on being owned.
    ASSERT_TRUE(product.IsEquippable());
    product.EquipCallback();
    EXPECT_TRUE(game.log.Contains("Equip pet"));
    EXPECT_FALSE(product.IsEquipped());
    EXPECT_EQ(PetsManager::ActivePet(), nullptr);
    EXPECT_EQ(game.pets->GetProducts().size(), 4u);
}

TEST_F(PetsTest, LoadReplacesTheOwnedSetAndKeepsIndexesBeyondTheCatalogue) {
    game.pets->Unlock(0);
    game.pets->Load({{"VERSION", 0}});
    EXPECT_TRUE(PetsManager::IsOwned(0)) << "no \"Owned\": nothing changes";
    // The new list replaces the old set, so 0 is gone. "x" is no number and 1e20 fits no int, so
    // both are dropped, while 17 stays although the catalogue has four pets.
    game.pets->Load(Json::parse(R"({"Owned": [3, 17, "x", 1e20]})"));
    EXPECT_FALSE(PetsManager::IsOwned(0));
    EXPECT_TRUE(PetsManager::IsOwned(3));
    EXPECT_EQ(game.pets->GetSave()["Owned"], Json({3, 17}));
    EXPECT_EQ(game.pets->IdToIndex("Kit"), 1);
    EXPECT_EQ(game.pets->IdToIndex("Nope"), -1);
}

TEST_F(PetsTest, WinsCountUpToTheSkinOfferAndAreSaved) {
    GameRewardsManager& rewards = GameRewardsManager::Instance();
    engine::Event<> winEntered;
    rewards.CountWinsOf(winEntered);
    for (int win = 1; win <= 5; ++win) {
        // Checked before each win, so counts 0 to 4 are not ready and the fifth win makes the
        // offer ready.
        EXPECT_FALSE(GameRewardsManager::IsVideoRewardSkinReady()) << win;
        winEntered.Invoke();
    }
    EXPECT_TRUE(GameRewardsManager::IsVideoRewardSkinReady());
    winEntered.Invoke();
    EXPECT_EQ(rewards.RemainingWinsForVideoReward(), 6) << "no upper bound";
    EXPECT_EQ(rewards.GetSave(), Json({{"remainingWins", 6}}));
    GameRewardsManager::ResetVideoRewardSkinCounter();
    EXPECT_EQ(rewards.RemainingWinsForVideoReward(), 0);
    rewards.Load({{"remainingWins", 3}});
    EXPECT_EQ(rewards.RemainingWinsForVideoReward(), 3);
    // A value of the wrong type is ignored and the count stays at 3, not at zero.
    rewards.Load({{"remainingWins", "many"}});
    EXPECT_EQ(rewards.RemainingWinsForVideoReward(), 3);
}

TEST(Rewards, TheDestroyedManagerStopsCountingWins) {
    TempFolder folder;
    ProgressionGame game(folder.Path());
    engine::Event<> winEntered;
    game.rewards->CountWinsOf(winEntered);
    // Destroying the manager must remove both its handler from the event and its entry from the
    // save registry; the two checks below cover one each.
    game.rewards.reset();
    winEntered.Invoke();  // must not reach the destroyed asset
    EXPECT_EQ(winEntered.Count(), 0u);
    EXPECT_FALSE(GameDataManager::GetSaveData().contains("Rewards"));
}

}  // namespace
