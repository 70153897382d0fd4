// The chest room and the skin offer built in code over the test catalogue: dealing the prizes,
// keys, claims and their saves, the keys video, the close button, a skin that is gone by the
// time its chest opens, the chest count, and the offer's accept, decline and redraw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/rewards/ChestsClaim.h"
#include "game/ui/rewards/VideoRewardForSkinOffer.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using Inventory::PlayerInventory;
using Skins::SkinManager;
using UI::ChestsClaim;
using UI::UI_Chest;

// The fixtures start a game over a temporary folder and wire up a chest room or a skin offer by
// hand. Tests deal prizes with Initialize, press chests or buttons, and then read the effects from
// the shared inventory, the skin manager and the save log. Because that state carries over between
// the rounds of a test, the rounds reload the owned skins or set the keys again before they check
// anything.
GameObject& Child(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, parent.transform());
}

// The member order matters: game takes its path from folder, so folder must be built first and
// outlive it. The ads object is created after the game.
class RewardsTest : public testing::Test {
protected:
    TempFolder folder;
    ProgressionGame game{folder.Path()};
    GameObject* ads = &GameObject::Create("Ads");
    ChestsClaim* room = nullptr;
    std::vector<UI_Chest*> chests;

    RewardsTest() {
        // The ad manager and the coin picture are in place before the main game starts.
        ads->AddComponent<AdManager>();
        game.inventory->coinIcon = "coin";
        game.StartMainGame();
    }

    // A room with `count` chests, each with its amount, prize and chest pictures.
    void MakeRoom(int count = ChestsClaim::kChestCount) {
        GameObject& go = GameObject::Create("Room");
        // The room stays off until its buttons, pictures and chests are assigned, and is switched
        // on at the end.
        go.SetActive(false);
        room = &go.AddComponent<ChestsClaim>();
        room->closeBtn = &Child(go, "Close").AddComponent<engine::Button>();
        GameObject& offer = Child(go, "Offer");
        room->videoRewardOfferContainer = &offer;
        room->offerKeysButton = &Child(offer, "MoreKeys").AddComponent<engine::Button>();
        room->topPrizeIcon = &Child(go, "TopPrize").AddComponent<engine::Image>();
        for (int i = 0; i < count; ++i) {
            GameObject& c = Child(go, "Chest" + std::to_string(i + 1));
            auto& chest = c.AddComponent<UI_Chest>();
            chest.btn = &c.AddComponent<engine::Button>();
            chest.amountText = &Child(c, "Amount").AddComponent<engine::Text>();
            chest.prizeIcon = &Child(c, "Prize").AddComponent<engine::Image>();
            chest.chestIcon = &Child(c, "Icon").AddComponent<engine::Image>();
            chests.push_back(&chest);
        }
        go.SetActive(true);
    }
    // AddKeys takes a difference, so going from 3 keys to 0 adds -3. The calls made this way add
    // nothing to the forced saves that the tests count.
    void SetKeys(int keys) { PlayerInventory::AddKeys(keys - PlayerInventory::GetKeys(), false); }
    // The skin's chest is recognised by its count of 1; coin chests hold multiples of ten, so the
    // two cannot be confused. Gives null when no chest matches.
    UI_Chest* SkinChest() {
        auto it =
            std::find_if(chests.begin(), chests.end(), [](UI_Chest* c) { return c->Count() == 1; });
        return it == chests.end() ? nullptr : *it;
    }
    // The count runs from the start of the test and is not reset, so a second claim is expected to
    // read 2.
    int ForcedSaves() const { return game.log.Count("ForceSave:True"); }
};

TEST_F(RewardsTest, TheRoomDealsEightCoinChestsAndOneSkinAndEachOpeningCostsAKey) {
    // The drawn number is multiplied by ten, so a range of 1 to 5 gives the 10 to 50 coins checked
    // below.
    game.rewards->coinRewardRange = {1, 5};
    MakeRoom();
    // Dealing the same room ten times with different seeds moves the skin around, and the split of
    // eight and one must hold for each deal.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Seed(seed);
        room->Initialize(game.skinAssets[3].get());
        int coins = 0, skins = 0;
        for (UI_Chest* c : chests) {
            EXPECT_FALSE(c->IsOpen());
            EXPECT_FALSE(c->prizeIcon->gameObject().activeSelf()) << "hidden until opened";
            if (c->Count() == 1) {
                ++skins;
                EXPECT_EQ(c->prizeIcon->sprite, "icon_Sun");
            } else {
                ++coins;
                EXPECT_EQ(c->Count() % 10, 0);
                EXPECT_GE(c->Count(), 10);
                EXPECT_LE(c->Count(), 50);
            }
        }
        EXPECT_EQ(coins, 8);
        EXPECT_EQ(skins, 1);
        EXPECT_EQ(room->topPrizeIcon->sprite, "icon_Sun");
    }

    SetKeys(0);
    chests[0]->Pressed();
    EXPECT_FALSE(chests[0]->IsOpen()) << "no key, nothing opens";

    SetKeys(2);
    const int coinsBefore = PlayerInventory::GetCoin();
    // There is one skin chest, so if it happens to be the first, the second is certain to hold
    // coins.
    UI_Chest* coinChest = chests[0] == SkinChest() ? chests[1] : chests[0];
    coinChest->Pressed();
    coinChest->Pressed();  // open already: nothing
    // Two presses, one key: from 2 keys to 1. The coins below are likewise added once.
    EXPECT_EQ(PlayerInventory::GetKeys(), 1);
    EXPECT_EQ(PlayerInventory::GetCoin(), coinsBefore + coinChest->Count());
    EXPECT_TRUE(coinChest->amountText->gameObject().activeSelf());
    EXPECT_EQ(ForcedSaves(), 1) << "every claim is saved at once";

    UI_Chest* skinChest = SkinChest();
    // This spends the last key with seven chests still closed, the situation in which the room
    // offers the video and keeps its close button hidden.
    skinChest->Pressed();
    EXPECT_TRUE(SkinManager::IsOwned(3));
    // Winning a skin also puts it on.
    EXPECT_EQ(SkinManager::ActiveSkin(), game.skinAssets[3].get());
    EXPECT_FALSE(skinChest->amountText->gameObject().activeSelf()) << "the skin shows no number";
    EXPECT_EQ(PlayerInventory::GetKeys(), 0);
    EXPECT_TRUE(room->videoRewardOfferContainer->activeSelf()) << "out of keys, chests left";
    EXPECT_FALSE(room->closeBtn->gameObject().activeSelf());
    EXPECT_EQ(ForcedSaves(), 2);
}

TEST_F(RewardsTest, TheKeysVideoSavesItsKeysAndAllNineOpenShowTheCloseEvenWithoutKeys) {
    MakeRoom();
    room->Initialize(game.skinAssets[1].get());
    SetKeys(0);
    // The reward arrives within this call, so the three keys can be checked straight away.
    room->offerKeysButton->onClick.Invoke();
    EXPECT_EQ(PlayerInventory::GetKeys(), 3);
    EXPECT_EQ(ForcedSaves(), 1) << "saved before any chest is opened";
    EXPECT_FALSE(room->videoRewardOfferContainer->activeSelf());
    // Exactly one key per chest: the last press leaves neither keys nor closed chests, so the room
    // must choose the close button over the offer.
    SetKeys(9);
    for (UI_Chest* c : chests) c->Pressed();
    EXPECT_EQ(PlayerInventory::GetKeys(), 0);
    EXPECT_TRUE(room->closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(room->videoRewardOfferContainer->activeSelf()) << "nothing left to open";
    int closed = 0;
    room->OnClosed.Subscribe([&] { ++closed; });
    // Closing notifies the subscriber once and hides the button again.
    room->closeBtn->onClick.Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(room->closeBtn->gameObject().activeSelf());
}

TEST_F(RewardsTest, ASkinGoneBeforeItsChestOpensGivesAnotherLockedSkinOrCoins) {
    // In the first case locked skins remain after Sky and Coral; in the second the list covers the
    // whole catalogue, so nothing is left to win and the chest must fall back to coins.
    struct Case {
        std::vector<std::string> ownedBeforeOpening;
        bool skinWon;
    } cases[] = {{{"Sky", "Coral"}, true}, {{"Sky", "Coral", "Mint", "Sun", "Lilac"}, false}};
    MakeRoom();
    for (const Case& c : cases) {
        // Resets ownership to Sky, since the round before may have ended with more skins. Coral
        // has to be locked when the room is dealt.
        game.skins->Load({{"OwnedIds", {"Sky"}}});
        room->Initialize(game.skinAssets[1].get());              // Coral pictured
        game.skins->Load({{"OwnedIds", c.ownedBeforeOpening}});  // bought meanwhile
        // Taken after the second load, so a drop by one can come only from the chest.
        const auto lockedBefore = SkinManager::GetNotOwnedIndexes();
        SetKeys(1);
        const int coins = PlayerInventory::GetCoin();
        // Found before the press, while the chest still holds its single skin.
        UI_Chest* chest = SkinChest();
        ASSERT_NE(chest, nullptr);
        chest->Pressed();
        EXPECT_EQ(PlayerInventory::GetKeys(), 0);
        if (c.skinWon) {
            // Coral was already owned, so one locked skin fewer means that a different one was
            // given. The picture must follow the skin really won, and no coins are added.
            EXPECT_EQ(SkinManager::GetNotOwnedIndexes().size(), lockedBefore.size() - 1);
            EXPECT_EQ(PlayerInventory::GetCoin(), coins);
            EXPECT_EQ(chest->prizeIcon->sprite, SkinManager::ActiveSkin()->IconBody());
        } else {
            EXPECT_GT(PlayerInventory::GetCoin(), coins) << "coins when no skin is left";
            EXPECT_EQ(chest->prizeIcon->sprite, "coin");
            EXPECT_TRUE(chest->amountText->gameObject().activeSelf());
        }
    }
}

TEST_F(RewardsTest, CoinAmountsRoundHalvesToEvenAndTheRoomNeedsNineChests) {
    // A half goes to the even neighbour before the multiplication: 2.5 becomes 2 and gives 20, 3.5
    // becomes 4 and gives 40. Rounding halves up would give 30 for the first. Both halves are
    // exact as floats, so the cases test the rule and not a representation error.
    struct Case {
        float drawn;
        int coins;
    } cases[] = {{2.5f, 20}, {3.5f, 40}, {2.4f, 20}, {2.6f, 30}};
    for (const Case& c : cases) {
        // Equal bounds leave the draw a single possible value.
        game.rewards->coinRewardRange = {c.drawn, c.drawn};
        EXPECT_EQ(ChestsClaim::DrawCoinAmount(), c.coins) << c.drawn;
    }
    // Building a short room is accepted; the number of chests is checked when it opens.
    MakeRoom(8);
    EXPECT_THAT(testsupport::ErrorOf([&] { room->Open(); }), testing::HasSubstr("holds 8 chests"));
}

// Adds the skin offer to the running game of the base fixture. Its object is switched off once
// wired, and closes counts the notifications across all rounds of a test.
class SkinOfferTest : public RewardsTest {
protected:
    UI::VideoRewardForSkinOffer* offer = nullptr;
    int closes = 0;
    SkinOfferTest() {
        GameObject& go = GameObject::Create("Offer");
        offer = &go.AddComponent<UI::VideoRewardForSkinOffer>();
        offer->iconImage = &Child(go, "Picture").AddComponent<engine::Image>();
        offer->OnCloseDone.Subscribe([this] { ++closes; });
        go.SetActive(false);
    }
    // Plays exactly as many wins as the offer requires; without them Open raises an error.
    void Ready() {
        for (int i = 0; i < game.rewards->winsPerSkinVideoReward; ++i)
            game.rewards->AdvanceWinCounter();
    }
};

TEST_F(SkinOfferTest, NotReadyIsAnErrorAndOpeningStartsTheCountAgain) {
    // No wins have been counted in this fresh game, so opening must be refused.
    EXPECT_EQ(testsupport::ErrorOf([&] { offer->Open(); }), "Video RewardSkin is NOT ready");
    Ready();
    // Index 2 is Mint, which is why its icon is expected on the offer.
    SkinManager::SetCurrentUnlockingSkinIndex(2);
    offer->Open();
    EXPECT_TRUE(offer->IsOpen());
    EXPECT_EQ(game.rewards->RemainingWinsForVideoReward(), 0);
    EXPECT_EQ(offer->iconImage->sprite, "icon_Mint");
}

TEST_F(SkinOfferTest, AcceptWearsTheTargetOrItsRedrawAndDeclineDrawsANewTarget) {
    // Three outcomes: the target is given, the target was bought while the offer stood open, and
    // the offer is declined.
    struct Case {
        bool accept;
        bool boughtMeanwhile;
    } cases[] = {{true, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        // Each round starts with Sky alone, because the rounds before gave skins away.
        game.skins->Load({{"OwnedIds", {"Sky"}}});
        Ready();
        SkinManager::SetCurrentUnlockingSkinIndex(2);
        offer->Open();
        // The target is claimed after the offer has opened, so the offer still points at a skin
        // that is now owned.
        if (c.boughtMeanwhile) game.skins->GetProduct(2).ClaimCallback();
        // Counted after that purchase, so the drop by one is the offer's own gift.
        const int before = static_cast<int>(SkinManager::GetNotOwnedIndexes().size());
        if (c.accept) {
            offer->OnVideoSuccess();
            EXPECT_EQ(static_cast<int>(SkinManager::GetNotOwnedIndexes().size()), before - 1);
            ASSERT_NE(SkinManager::ActiveSkin(), nullptr);
            // Compares two truths: Mint is worn exactly when it was not bought in the meantime.
            // Otherwise the offer must have given another locked skin.
            EXPECT_EQ(SkinManager::ActiveSkin()->Id() == "Mint", !c.boughtMeanwhile)
                << "a skin bought meanwhile is not given again";
        } else {
            // Declining under five seeds tries several draws; whatever the new target is, it must
            // still be locked.
            for (std::uint64_t seed = 1; seed < 6; ++seed) {
                engine::Random::Seed(seed);
                offer->MissOut();
            }
            EXPECT_FALSE(SkinManager::IsOwned(2));
            EXPECT_FALSE(SkinManager::IsOwned(SkinManager::CurrentUnlockingSkinIndex()));
        }
        EXPECT_FALSE(offer->IsOpen());
    }
    // At least one close per round; the repeated declines may add more, so the exact number is
    // left open.
    EXPECT_GE(closes, 3);
}

}  // namespace
