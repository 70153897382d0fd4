// Skins: ownership, the unlock target, buying in the shop, and the "Skins" sub-tree.
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Inventory::PlayerInventory;
using Skins::SkinManager;
using Json = SaveSystem::Json;

// Drives the skin manager through a small game of five skins and checks who owns what, which
// locked skin is the current unlock target, and what is saved. The manager is reached both through
// static calls and through game.skins, and both act on the same state. The fixture records unlock
// events and product updates, so a test can tell a reward from a purchase. Skins are addressed by
// catalogue index (0 Sky, 1 Coral, 2 Mint, 3 Sun, 4 Lilac) and saved by id, except the target,
// which is saved as an index.
class SkinsTest : public testing::Test {
protected:
    TempFolder folder;
    // Must stay declared after folder: members are built in declaration order and this initialiser
    // calls folder.Path().
    ProgressionGame game{folder.Path()};
    std::vector<std::string> unlocked;
    int productsUpdates = 0;
    void SetUp() override {
        SkinManager::OnSkinUnlocked().Subscribe(
            [this](CharacterSkin& s) { unlocked.push_back(s.Id()); });
        game.skins->OnProductsUpdate().Subscribe([this] { ++productsUpdates; });
    }
};

TEST_F(SkinsTest, AFreshStartOwnsExactlyTheDefaultSkin) {
    EXPECT_TRUE(SkinManager::IsOwned(0));
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SkinManager::GetNotOwned().front()->Id(), "Coral");
    EXPECT_EQ(&SkinManager::DefaultEnemySkin(), game.skinAssets[1].get());
    EXPECT_EQ(SkinManager::ActiveSkin(), nullptr);
}

TEST_F(SkinsTest, UnlockingTheTargetClearsItAndTheNextReadDrawsAmongTheRemainingLockedSkins) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        game.skins->Load({{"OwnedIds", {"Sky"}}});
        // Setting -1 empties the target, so the read on the next line has to draw one. Only Sky
        // (index 0) is owned here, hence a result of at least 1.
        SkinManager::SetCurrentUnlockingSkinIndex(-1);
        const int target = SkinManager::CurrentUnlockingSkinIndex();
        ASSERT_GE(target, 1);
        ASSERT_EQ(SkinManager::CurrentUnlockingSkinIndex(), target) << "the target stays";

        // Picks a locked skin that is not the target: 2 when the target is 1, otherwise 1.
        const int other = target == 1 ? 2 : 1;
        SkinManager::Unlock(other);
        EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), target) << "another unlock keeps it";

        SkinManager::Unlock(target);
        const int next = SkinManager::CurrentUnlockingSkinIndex();
        EXPECT_NE(next, target);
        EXPECT_FALSE(SkinManager::IsOwned(next)) << "drawn among the locked skins";
    }
    // The counter runs over all 20 seeds, so not one of the 40 unlocks may have raised the product
    // event.
    EXPECT_EQ(productsUpdates, 0) << "rewards are not purchases";
}

TEST_F(SkinsTest, UnlockRaisesTheEventEquipsWhenAskedAndAsksForASave) {
    std::vector<CharacterSkin*> selected;
    SkinManager::OnSkinSelected().Subscribe([&](CharacterSkin* s) { selected.push_back(s); });
    SkinManager::Unlock(*game.skinAssets[2], true);
    EXPECT_EQ(unlocked, std::vector<std::string>{"Mint"});
    EXPECT_EQ(SkinManager::ActiveSkin(), game.skinAssets[2].get());
    EXPECT_EQ(selected, std::vector<CharacterSkin*>{game.skinAssets[2].get()});
    EXPECT_EQ(game.log.Count("Save request"), 1);
    // Index 9 is past the five skins. The failed call must leave ownership alone, so only index 2
    // is gone from the initial {1, 2, 3, 4}.
    EXPECT_THROW(SkinManager::Unlock(9), engine::GameError);
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{1, 3, 4}));
}

TEST_F(SkinsTest, BuyingNeedsThePriceAndClearsTheTargetLikeAReward) {
    struct Case {
        int skin;
        int coins;
        // The cases run in order on one game and build on each other. Skin 1 costs 20, so 19 coins
        // are refused and 20 succeed; the refused attempt must leave it locked for the second
        // case.
        bool bought;
    } cases[] = {{1, 19, false}, {1, 20, true}, {3, 41, true}};
    for (const Case& c : cases) {
        // Modify takes a difference, not a balance. After the refused case 19 coins remain, so
        // reaching 20 adds 1; after that purchase the balance is 0, so the third case adds 41.
        PlayerInventory::Modify("Coin", c.coins - PlayerInventory::GetCoin(), false);
        // Makes the skin on sale the target as well, so that a purchase has a target to clear.
        SkinManager::SetCurrentUnlockingSkinIndex(c.skin);
        Product product = game.skins->GetProduct(c.skin);
        EXPECT_EQ(product.cost, game.skinAssets[static_cast<std::size_t>(c.skin)]->price);
        EXPECT_EQ(product.icon, "icon_" + game.skinAssets[static_cast<std::size_t>(c.skin)]->Id());
        EXPECT_EQ(product.TryBuy(), c.bought) << c.coins;
        EXPECT_EQ(product.IsOwned(), c.bought);
        EXPECT_EQ(PlayerInventory::GetCoin(), c.bought ? c.coins - product.cost : c.coins);
        if (c.bought) {
            // Drawn anew among the skins still locked.
            const int next = SkinManager::CurrentUnlockingSkinIndex();
            EXPECT_NE(next, c.skin);
            EXPECT_FALSE(SkinManager::IsOwned(next));
        }
    }
    // One update for each of the two successful purchases and none for the refusal.
    EXPECT_EQ(productsUpdates, 2);
    EXPECT_TRUE(unlocked.empty()) << "buying is not a reward";

    Product equip = game.skins->GetProduct(3);
    // Buying skin 3 above did not equip it; that takes the separate callback.
    EXPECT_FALSE(equip.IsEquipped());
    equip.EquipCallback();
    EXPECT_TRUE(equip.IsEquipped());
    EXPECT_EQ(game.skins->GetProducts().size(), 5u);
}

TEST_F(SkinsTest, WithEverySkinOwnedTheTargetStaysUnsetAndTheRandomPickFails) {
    // Loading all five ids leaves no candidate, so reads and resets must settle on -1 instead of
    // failing, while asking directly for a random locked skin is an error.
    game.skins->Load({{"OwnedIds", {"Sky", "Coral", "Mint", "Sun", "Lilac"}}});
    SkinManager::SetCurrentUnlockingSkinIndex(-1);
    EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), -1);
    SkinManager::ResetCurrentUnlockingSkinIndex();
    EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), -1);
    EXPECT_EQ(testsupport::ErrorOf([&] { (void)SkinManager::GetRandomNotOwned(); }),
              "List is empty");
}

TEST_F(SkinsTest, AnOwnedTargetIsRedrawnAndProductsCarryTheirSkinsId) {
    // A stored (or loaded) target that became owned without clearing it, as a load of an older
    // save or a sale elsewhere leaves it, is never offered again.
    game.skins->Load({{"OwnedIds", {"Sky", "Coral"}}, {"CurrentUnlockSkinId", 1}});
    const int target = SkinManager::CurrentUnlockingSkinIndex();
    EXPECT_NE(target, 1);
    EXPECT_FALSE(SkinManager::IsOwned(target));

    // With every skin owned the stale target reads as none rather than an owned skin.
    game.skins->Load({{"OwnedIds", {"Sky", "Coral", "Mint", "Sun", "Lilac"}}});
    // Set after the load, so the target is an owned skin at the moment it is read.
    SkinManager::SetCurrentUnlockingSkinIndex(2);
    EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), -1);

    EXPECT_EQ(game.skins->GetProduct(2).name, "Mint");
}

TEST_F(SkinsTest, SavingWithNoTargetStoresANewlyDrawnOne) {
    SkinManager::SetCurrentUnlockingSkinIndex(-1);
    // GetSave is not a plain read: with the target at -1 it draws one first, so the stored index
    // is a locked skin (1 to 4) and not -1.
    const Json save = game.skins->GetSave();
    EXPECT_GE(save["CurrentUnlockSkinId"].get<int>(), 1);
    EXPECT_EQ(save["OwnedIds"], Json({"Sky"}));
    // The key is left out while no skin is active, and appears once one is set.
    EXPECT_FALSE(save.contains("Active"));
    SkinManager::SetActiveSkin(4);
    EXPECT_EQ(game.skins->GetSave()["Active"], "Lilac");
}

TEST_F(SkinsTest, LoadSkipsUnknownIdsAndKeepsWhatItCannotRead) {
    // Gives the manager an active skin before the load, so the unknown "Gone" can be seen to leave
    // it in place. The log is cleared next to count only the load's messages.
    SkinManager::SetActiveSkin(1);
    game.log.Clear();
    // One known id, one unknown id and a number: the bad entries are skipped one by one and do not
    // discard the list.
    game.skins->Load(Json::parse(
        R"({"OwnedIds": ["Mint", "Gone", 7], "CurrentUnlockSkinId": 3, "Active": "Gone"})"));
    EXPECT_FALSE(SkinManager::IsOwned(0)) << "a list without the default skin leaves it locked";
    EXPECT_TRUE(SkinManager::IsOwned(2));
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), 3);
    EXPECT_EQ(SkinManager::ActiveSkin(), game.skinAssets[1].get()) << "unknown active id ignored";
    // "Gone" is looked up twice, once from OwnedIds and once from Active, and each failed lookup
    // logs.
    EXPECT_EQ(game.log.Count("Index of skin with Gone not found"), 2);
    EXPECT_EQ(game.log.Count("Index of Skin with ID:Gone not found"), 1);

    // A target beyond a catalogue that shrank is no index: the next read draws a valid one.
    game.skins->Load({{"CurrentUnlockSkinId", 12}});
    const int target = SkinManager::CurrentUnlockingSkinIndex();
    // This load has no OwnedIds, so Mint (2) remains the one owned skin and the draw is among the
    // other four, Sky included.
    EXPECT_TRUE(target == 0 || target == 1 || target == 3 || target == 4) << target;
}

TEST_F(SkinsTest, IdToIndexCachesOnlyWhatItFinds) {
    EXPECT_EQ(game.skins->IdToIndex("Sun"), 3);
    // The rename comes after a first lookup of "Sun", so the next lookup can only succeed from the
    // cache.
    game.skinAssets[3]->SetName("Renamed");
    EXPECT_EQ(game.skins->IdToIndex("Sun"), 3) << "cached";
    game.log.Clear();
    EXPECT_EQ(game.skins->IdToIndex("Nope"), -1);
    EXPECT_EQ(game.skins->IdToIndex("Nope"), -1);
    EXPECT_EQ(game.log.Count("Index of skin with Nope not found"), 2) << "nothing cached";
}

}  // namespace
