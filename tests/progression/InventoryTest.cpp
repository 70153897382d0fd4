// The inventory: one change operation, its event, log line and save request, and its sub-tree.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "tests/progression/ProgressionGame.h"
#include "tests/support/TempFolder.h"

namespace {

using Inventory::PlayerInventory;

// The game is built from the folder's path, so the folder must stay declared before it. Every
// inventory change lands in the list as id, old count and new count.
class InventoryTest : public testing::Test {
protected:
    TempFolder folder;
    ProgressionGame game{folder.Path()};
    std::vector<std::tuple<std::string, int, int>> changes;
    void SetUp() override {
        PlayerInventory::OnModify().Subscribe([this](const std::string& id, int old, int now) {
            changes.emplace_back(id, old, now);
        });
    }
};

TEST_F(InventoryTest, ModifyStoresRaisesAndLogsEveryChange) {
    PlayerInventory::Modify("Gem", 5, false);
    EXPECT_EQ(PlayerInventory::Get("Gem"), 5);
    EXPECT_TRUE(game.log.Contains("<color=teal> PlayerInventory  </color> Gem [0=>5]"));
    PlayerInventory::ConsumeKeys(1, false);  // callers check first; nothing refuses here
    EXPECT_EQ(PlayerInventory::GetKeys(), -1);
    PlayerInventory::Modify("Coin", INT_MAX, false);
    // Adding 1 at INT_MAX leaves the count as it was, yet the event is still raised, with the same
    // old and new value. That is the last entry expected below.
    PlayerInventory::Modify("Coin", 1, false);
    EXPECT_EQ(PlayerInventory::GetCoin(), INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(
        changes,
        (std::vector<std::tuple<std::string, int, int>>{
            {"Gem", 0, 5}, {"Key", 0, -1}, {"Coin", 0, INT_MAX}, {"Coin", INT_MAX, INT_MAX}}));
    // An id that was never stored reads as 0.
    EXPECT_EQ(PlayerInventory::Get("Never"), 0);
}

// A save is requested only when both the inventory's own setting and the caller's argument are
// true.
TEST_F(InventoryTest, OnlyChangesThatAskForItRequestASave) {
    struct Case {
        bool requestAutoSaveOnModify;
        bool autoSaveAfter;
        int saveRequests;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    GameDataManager::SetIsAutoSaveEnabled(true);
    for (const Case& c : cases) {
        // The log is emptied for each row but the inventory is not, so the three rows add up to 3
        // coins.
        game.log.Clear();
        game.inventory->requestAutoSaveOnModify = c.requestAutoSaveOnModify;
        PlayerInventory::Modify("Coin", 1, c.autoSaveAfter);
        EXPECT_EQ(game.log.Count("Save request"), c.saveRequests)
            << c.requestAutoSaveOnModify << c.autoSaveAfter;
    }
    EXPECT_EQ(PlayerInventory::GetCoin(), 3) << "the count changes whatever the save does";
}

TEST_F(InventoryTest, ClaimUsesThePairsIdStringAndAddCoinsAsksForASave) {
    // The item and the id disagree on purpose: Claim pays 4 coins and no keys, so it goes by the
    // id. OnItemChanged then copies the item's id over it.
    Inventory::ItemPair pair{game.key.get(), "Coin", 4};
    pair.Claim(false);
    EXPECT_EQ(PlayerInventory::GetCoin(), 4);
    EXPECT_EQ(PlayerInventory::GetKeys(), 0);
    pair.OnItemChanged();
    EXPECT_EQ(pair.id, "Key");
    EXPECT_TRUE(pair.HasItem());

    game.inventory->AddCoins(6);
    EXPECT_EQ(PlayerInventory::GetCoin(), 10);
    // The log covers the whole test, so a count of one also shows that Claim(false) asked for no
    // save.
    EXPECT_EQ(game.log.Count(" Save request <color=yellow> Denied </color>"), 1);
}

TEST_F(InventoryTest, LoadReplacesTheCountsOnlyWhenItemsIsThere) {
    PlayerInventory::Modify("Coin", 9, false);
    game.inventory->Load({{"VERSION", 0}});
    EXPECT_EQ(PlayerInventory::GetCoin(), 9);
    // Only the Key count survives: 1.5 is not whole, 99999999999 does not fit an int, and "3" is
    // text. The 9 coins from before are gone as well.
    game.inventory->Load(SaveSystem::Json::parse(
        R"({"Items": {"Key": 2, "Half": 1.5, "Huge": 99999999999, "Text": "3"}})"));
    EXPECT_EQ(PlayerInventory::GetCoin(), 0) << "replaced, not merged";
    EXPECT_EQ(PlayerInventory::GetKeys(), 2);
    EXPECT_EQ(game.inventory->GetSave(), SaveSystem::Json::parse(R"({"Items": {"Key": 2}})"))
        << "values that are no count are dropped";
}

}  // namespace
