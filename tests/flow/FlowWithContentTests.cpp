// The flow on the game's real content, in process: first start, the menu with its settings and
// shop, the boss offer, the bonus level, and a won level followed by the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/ScenesManager.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/saving/GameDataManager.h"
#include "game/states/BonusLevelState.h"
#include "game/states/GameplayState.h"
#include "game/states/LoseState.h"
#include "game/states/MainGameState.h"
#include "game/states/MainMenuState.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"
#include "game/states/SceneLoadState.h"
#include "game/states/SettingState.h"
#include "game/states/ShopState.h"
#include "game/states/WinState.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Lose.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/Settings.h"
#include "game/ui/canvas/Shop.h"
#include "game/ui/canvas/Win.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TempFolder.h"

using namespace GameStates;

namespace {

// Runs the whole game in process and steers it through its singletons. A test boots, advances
// frames with Run or RunUntil until a state's Instance() appears, then calls a screen's button
// method or a state directly. It then checks which states exist, which scene is loaded, what was
// logged and what was saved. States are made and dropped along the way, so a non-null Instance()
// means that state is in the tree now, and tests look it up again after a transition. Boot must
// come first; ReachMenuAt here does it itself, so its callers don't.
class RealGame : public GameInProcess {
protected:
    // Looks the level up by its role in the active scenes and gives its path. With no level scene
    // loaded the result is empty, so a comparison with an expected path fails plainly instead of
    // reading past the map's end.
    std::string LevelScene() const {
        const auto& scenes = ScenesManager::Instance().ActiveScenes();
        const auto it = scenes.find("Level");
        return it == scenes.end() ? "" : it->second;
    }
    // Reaches the menu over level `index`: first start, then the saved level set by hand.
    void ReachMenuAt(int index) {
        Boot();
        // The base class name is needed: unqualified, this call would find the method it stands in
        // and recurse without end.
        GameInProcess::ReachMenuAt(index);
        Run(0.5f);  // the menu's panels finish opening
    }

    // Both answers start the level, and only IsBossLevel() tells them apart. A failed ASSERT
    // leaves just this helper, not the calling test, so the tests call it as their last step.
    void AnswerBossOffer(bool accept) {
        ReachMenuAt(4);  // the coming level, number 5, is a boss level
        UI::Canvas::MainMenu::Instance()->PlayButtonPressed();
        auto* offer = UI::Canvas::BossLevel::Instance();
        ASSERT_TRUE(offer->gameObject().activeSelf());
        // Play alone must not start the level: the gameplay state may appear only once the offer
        // is answered.
        EXPECT_EQ(GameplayState::Instance(), nullptr) << "the level waits for the answer";
        Run(0.5f);
        accept ? offer->Accept() : offer->Cancel();
        ASSERT_NE(GameplayState::Instance(), nullptr);
        EXPECT_EQ(GameplayState::Instance()->IsBossLevel(), accept);
    }

    // A reference into the base class's folder, which is built before this member and destroyed
    // after it.
    const std::filesystem::path& data = folder.Path();
    // Captures from the moment the fixture is built, before a test body calls Boot, so lines
    // logged during the start can be checked too.
    engine::LogCapture log;
};

TEST_F(RealGame, FirstStartPlaysLevelZeroWithoutTheMenu) {
    bool menuSeen = false;
    // Subscribed before Boot, so that even a menu entered and left again during the start is
    // noticed; a look at MainMenuState::Instance() afterwards would miss it.
    engine::ScopedSubscription<> s(MainMenuState::OnPreEnter(), [&] { menuSeen = true; });
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    EXPECT_TRUE(log.Contains("First time autoplay"));
    EXPECT_FALSE(menuSeen);
    EXPECT_EQ(LevelScene(), ScenesManager::Instance().GetLevelPath(0, true));
    EXPECT_FALSE(GameplayState::Instance()->IsBossLevel());
}

TEST_F(RealGame, SettingsOpenOnceAndSaveWhenClosed) {
    ReachMenuAt(3);
    EXPECT_EQ(LevelScene(), ScenesManager::Instance().GetLevelPath(3, true));
    auto& main = *UI::Canvas::Main::Instance();
    main.Settings();
    SettingState* first = SettingState::Instance();
    ASSERT_NE(first, nullptr);
    main.Settings();  // a second press opens no second settings state
    EXPECT_EQ(SettingState::Instance(), first);
    const auto file = data / "brisko.dat";
    // Removes any save written earlier, so the file found after closing can only have been written
    // since this point.
    std::filesystem::remove(file);
    Run(0.5f);
    UI::Canvas::Settings::Instance()->CloseButtonPressed();
    EXPECT_EQ(SettingState::Instance(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file)) << "closing the settings saves";
    main.Settings();  // and the button opens settings again
    EXPECT_NE(SettingState::Instance(), nullptr);
}

TEST_F(RealGame, SettingsOpenedFromThePauseSaveWhenClosedAndResume) {
    Boot();
    // Waits for the playing state, not just the gameplay state, because Pause is called on the
    // playing state itself.
    ASSERT_TRUE(RunUntil([] { return PlayingState::Instance() != nullptr; }));
    PlayingState::Instance()->Pause();
    ASSERT_NE(PauseState::Instance(), nullptr);
    ASSERT_NE(SettingState::Instance(), nullptr) << "the pause opens the settings";
    const auto file = data / "brisko.dat";
    std::filesystem::remove(file);
    Run(0.5f);
    // No frame runs between this press and the checks below, so leaving the settings, saving,
    // ending the pause and resuming must all happen within this one call.
    UI::Canvas::Settings::Instance()->CloseButtonPressed();
    EXPECT_EQ(SettingState::Instance(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file)) << "closing the settings saves";
    EXPECT_EQ(PauseState::Instance(), nullptr);
    EXPECT_NE(PlayingState::Instance(), nullptr) << "and the level plays on";
}

TEST_F(RealGame, SettingsOpenedOnTheFirstLevelDrawOverTheTutorial) {
    Boot();  // a first start: the first level under the tutorial
    ASSERT_TRUE(RunUntil([] { return PlayingState::Instance() != nullptr; }));
    PlayingState::Instance()->Pause();
    ASSERT_NE(SettingState::Instance(), nullptr);
    Run(0.5f);
    const engine::Transform& settings = UI::Canvas::Settings::Instance()->transform();
    // Among siblings, a higher index draws later and so on top. Each active sibling must therefore
    // have a lower index than the settings; inactive ones are skipped because they draw nothing.
    for (const engine::Transform* sibling : settings.parent()->children()) {
        if (sibling == &settings || !sibling->gameObject().activeInHierarchy()) continue;
        EXPECT_LT(sibling->GetSiblingIndex(), settings.GetSiblingIndex())
            << sibling->gameObject().GetName() << " draws over the settings";
    }
}

TEST_F(RealGame, ShopFromTheWinStateLeavesTheMenuClosed) {
    // The player's way: the menu, play (the menu closes), a won level.
    ReachMenuAt(3);
    UI::Canvas::MainMenu::Instance()->PlayButtonPressed();
    ASSERT_TRUE(RunUntil([] { return PlayingState::Instance() != nullptr; }));
    // The callback below keeps this pointer by value, so it does not depend on the local variable
    // still being in scope when it is called.
    auto* main = MainGameState::Instance();
    // Puts the win state in place directly instead of playing the level to its end. The last three
    // arguments are the restart, menu and next callbacks, and only next is given here.
    GameplayState::Instance()->SwitchState(std::make_shared<WinState>(
        3, false, nullptr, nullptr, [main] { main->GoToGameplay(true); }));
    Run(1);
    auto* menu = UI::Canvas::MainMenu::Instance();
    ASSERT_FALSE(menu->gameObject().activeSelf());
    WinState::Instance()->OnShopRequest();
    ASSERT_NE(ShopState::Instance(), nullptr);
    Run(1);
    EXPECT_TRUE(UI::Canvas::Shop::Instance()->gameObject().activeSelf());
    EXPECT_FALSE(menu->gameObject().activeSelf());
    UI::Canvas::Shop::Instance()->ExitButton();
    EXPECT_EQ(ShopState::Instance(), nullptr);
    Run(1);
    EXPECT_FALSE(menu->gameObject().activeSelf()) << "the win screen's shop never opens the menu";
    // Leaving the shop must fall back to the win state that opened it; a menu state here would
    // mean the shop had returned to the wrong parent.
    EXPECT_EQ(MainMenuState::Instance(), nullptr);
    EXPECT_NE(WinState::Instance(), nullptr);
}

TEST_F(RealGame, ShopFromTheMenuHidesItAndLeavingShowsItAgain) {
    ReachMenuAt(3);
    auto* menu = UI::Canvas::MainMenu::Instance();
    menu->Shop();
    ASSERT_NE(ShopState::Instance(), nullptr);
    // The shop state exists at once, as the assert above shows, but the screens need some frames
    // before the menu counts as closed.
    Run(1);
    EXPECT_FALSE(menu->gameObject().activeSelf()) << "the menu screen closed";
    EXPECT_TRUE(UI::Canvas::Shop::Instance()->gameObject().activeSelf());
    UI::Canvas::Shop::Instance()->ExitButton();
    EXPECT_EQ(ShopState::Instance(), nullptr);
    Run(1);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the menu screen is back";
    menu->Shop();
    menu->Shop();  // a second request closes the shop instead of opening another
    EXPECT_EQ(ShopState::Instance(), nullptr);
}

TEST_F(RealGame, AcceptingTheBossOfferPlaysABossLevel) {
    AnswerBossOffer(true);
}
TEST_F(RealGame, DecliningTheBossOfferStillStartsTheLevelAsAnOrdinaryOne) {
    AnswerBossOffer(false);
}

// Continue on the win screen before a boss level opens the boss offer over that screen; the
// offer must take the touches meant for the buttons under it, or each tap on Continue opens the
// offer again and starts its fade anew.
TEST_F(RealGame, TheBossOfferOverTheWinScreenTakesTheTouchesMeantForTheButtonsUnderIt) {
    PlayLevelAt(3);                       // the level after it, number 5, is a boss level
    // The key is held until the win state appears and then released by hand, so that it does not
    // stay down for the rest of the test.
    engine::Input::PushKeyDown("space");  // the development shortcut wins the level
    ASSERT_TRUE(RunUntil([] { return WinState::Instance() != nullptr; }));
    engine::Input::PushKeyUp("space");
    const char* continuePath = "Canvas/Win/MainContainer/ContinueButton";
    std::string error;  // pressed as soon as the win screen lets it be pressed
    // The predicate does the pressing itself. ClickButtonAt fails and gives its reason in `error`
    // until the button can be pressed, and its first success ends the wait, so the button is
    // clicked exactly once.
    ASSERT_TRUE(RunUntil([&] { return engine::ClickButtonAt(continuePath, error); })) << error;
    auto* offer = UI::Canvas::BossLevel::Instance();
    ASSERT_TRUE(offer->gameObject().activeInHierarchy()) << "Continue opens the boss offer";
    Run(1);

    const engine::Vector2 at = engine::FindObjectByPath(continuePath)
                                   ->GetComponent<engine::RectTransform>()
                                   ->ScreenPosition();
    // Asks the event system what a touch at the Continue button's position would hit. The topmost
    // graphic there must belong to the offer's own subtree, whichever of its parts that is.
    const engine::Graphic* hit = engine::EventSystem::Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->gameObject().transform().IsChildOf(offer->transform()))
        << "the touch lands on " << hit->gameObject().GetName() << ", not on the offer";

    int continues = 0;
    // Subscribed only now, after the click that opened the offer, so that click is not counted and
    // the expected number is 0.
    engine::ScopedSubscription<> s(UI::Canvas::Win::OnPlayRequest(), [&] { ++continues; });
    // Sends a real touch, with frames between down and up, through the same input path as a
    // player's. ClickButtonAt names its button by path, so it would not show what lies on top.
    engine::Input::PushTouchDown(at);
    Run(0.1f);
    engine::Input::PushTouchUp();
    Run(0.1f);
    EXPECT_EQ(continues, 0) << "a tap on the covered Continue button went through the offer";
}

TEST_F(RealGame, BonusLevelComesOnceAtItsIndex) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    GameDataManager::AdvanceLevel();  // index 1 is a bonus index; the saved bonus index 0 is below
    // Asks for the menu, yet with a bonus still to play at the current index the call leads into
    // the bonus level instead. The log line is checked before any frame runs, so that choice is
    // made inside the call.
    MainGameState::Instance()->GoToMainMenu(true);
    EXPECT_TRUE(log.Contains("1 is Bonus Level"));
    ASSERT_TRUE(RunUntil([] { return BonusLevelState::Instance() != nullptr; }));
    EXPECT_EQ(LevelScene(), ScenesManager::Instance().GetBonusLevelPath(0));
}

TEST_F(RealGame, EachBonusLevelInTurnPlaysTheNextVariant) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    const auto& variants = ScenesManager::Instance().bonusLevels;
    ASSERT_GE(variants.size(), 2u);
    // Used only in the failure message, to show which spacing of bonus levels was in force.
    const int cycle = GeneralGameplayManager::Instance().bonusLevelCycle;
    // The first two bonus indices after index 0, each reached with its bonus still to play.
    int index = 0;
    for (std::size_t variant = 0; variant < 2; ++variant) {
        // The saved level and `index` step together from 0. The body runs before the test of the
        // condition, so the second round moves off the index whose bonus was just played instead
        // of stopping there again.
        do {
            GameDataManager::AdvanceLevel();
            ++index;
        } while (!GeneralGameplayManager::IsBonusLevel(index));
        MainGameState::Instance()->GoToMainMenu(true);
        ASSERT_TRUE(RunUntil([] { return BonusLevelState::Instance() != nullptr; }));
        EXPECT_EQ(LevelScene(), variants[variant]) << "index " << index << ", cycle " << cycle;
        // The index is still a bonus index, but its bonus counts as played once the level has
        // started, so this time the same call does reach the menu.
        MainGameState::Instance()->GoToMainMenu(true);
        ASSERT_TRUE(RunUntil([] { return MainMenuState::Instance() != nullptr; }));
    }
}

TEST_F(RealGame, WonLevelFollowedByTheNextOneExitsTheBranchThenLoads) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    auto* main = MainGameState::Instance();
    // Despite its name this value grows with wins: the win state below raises it by one.
    const int winsBefore = GameRewardsManager::Instance().RemainingWinsForVideoReward();
    GameplayState::Instance()->SwitchState(std::make_shared<WinState>(
        0, false, nullptr, nullptr, [main] { main->GoToGameplay(true); }));
    EXPECT_EQ(GameRewardsManager::Instance().RemainingWinsForVideoReward(), winsBefore + 1)
        << "the started game counts every win towards the skin offer";
    // Opens the shop on top of the win, which makes a branch three states deep (gameplay, win,
    // shop), so that the nesting of the exits shows in the recorded order.
    WinState::Instance()->OnShopRequest();
    ASSERT_NE(ShopState::Instance(), nullptr);
    std::vector<std::string> order;
    // The inner lambda copies `name`, because the parameter is gone when watch returns, but refers
    // to `order`, which outlives the subscriptions. Each returned subscription must be kept in a
    // variable, as it ends when destroyed.
    auto watch = [&](engine::Event<>& e, std::string name) {
        return engine::ScopedSubscription<>(e, [&order, name] { order.push_back(name); });
    };
    auto a = watch(GameplayState::OnPreExit(), "Gameplay.PreExit");
    auto b = watch(WinState::OnPreExit(), "Win.PreExit");
    auto c = watch(ShopState::OnPreExit(), "Shop.PreExit");
    auto d = watch(ShopState::OnPostExit(), "Shop.PostExit");
    auto e = watch(WinState::OnPostExit(), "Win.PostExit");
    auto f = watch(GameplayState::OnPostExit(), "Gameplay.PostExit");
    auto g = watch(SceneLoadState::OnPreEnter(), "Load.PreEnter");
    auto h = watch(SceneLoadState::OnPostEnter(), "Load.PostEnter");
    auto i = watch(GameplayState::OnPostEnter(), "Gameplay.PostEnter");
    // Drops the lines of the first level's loading, so the Unload and Load lines found below
    // belong to this transition.
    log.Clear();
    // The win moved the saved level to index 1, a bonus index: marked as played, the next level
    // is an ordinary one.
    GameDataManager::SetBonusLevel(GameDataManager::CurrentLevel());
    WinState::Instance()->Next();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    // PreExit runs from the outermost state inwards and PostExit from the innermost outwards, so
    // the old branch is wholly gone before the load state enters. The new gameplay state's
    // PreEnter is not in the list because it is not watched.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Gameplay.PreExit", "Win.PreExit", "Shop.PreExit",
                                        "Shop.PostExit", "Win.PostExit", "Gameplay.PostExit",
                                        "Load.PreEnter", "Load.PostEnter", "Gameplay.PostEnter"}));
    // The old level scene is unloaded before the new one loads.
    const int unload = log.IndexOf("Unload:");
    // IndexOf gives -1 for a missing line. Since `unload` is at least 0, a greater `load` proves
    // both that the new scene was loaded and that this came second.
    const int load = log.IndexOf("Load:scenes/");
    ASSERT_GE(unload, 0);
    EXPECT_GT(load, unload);
}

}  // namespace

namespace {

// Reads the event file afresh on each call. A file that is absent gives an empty text, in which
// the searched event is not found, so the check fails rather than the helper.
std::string EventsOf(const std::filesystem::path& data) {
    std::ifstream in(data / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level at index 2 lost; each of the lose screen's buttons leads on from there.
struct LoseCase {
    // Becomes the last part of the test's name, so it may hold only characters allowed there, such
    // as letters and digits.
    const char* name;
    // The button's method as a member pointer, called on the live lose screen once the level is
    // lost.
    void (UI::Canvas::Lose::*press)();
    // The saved level expected at the end: 3 after Skip, which moves on from 2, and still 2 after
    // Replay and Menu.
    int levelAfter;
    bool toMenu;
};
class RealGameLose : public RealGame, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(RealGameLose, SendsFailKeepsTheLevelAndTheButtonLeadsOn) {
    const LoseCase& c = GetParam();
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    GameDataManager::AdvanceLevel();
    GameDataManager::AdvanceLevel();
    // The two advances jump over index 1, a bonus index. Marking it as played keeps its bonus from
    // coming before the wanted level at index 2.
    GameDataManager::SetBonusLevel(1);
    MainGameState::Instance()->GoToGameplay(true);
    // The gameplay state of the first level already exists, so its presence alone would prove
    // nothing; the active index tells when the level at index 2 has taken over.
    ASSERT_TRUE(RunUntil(
        [] { return GameplayState::Instance() && GameplayEvents::ActiveLevelIndex() == 2; }));
    GameplayState::Instance()->GoToLose();
    ASSERT_NE(LoseState::Instance(), nullptr);
    EXPECT_EQ(GameDataManager::CurrentLevel(), 2) << "a loss keeps the level";
    // Levels are numbered from 1 and padded to four digits in the events, so index 2 appears as
    // Level_0003. The event must be in the file as soon as GoToLose returns.
    EXPECT_NE(EventsOf(data).find(R"("status":"fail","progression01":"Level_0003")"),
              std::string::npos);
    Run(0.5f);
    (UI::Canvas::Lose::Instance()->*c.press)();
    if (c.toMenu) {
        ASSERT_TRUE(RunUntil([] { return MainMenuState::Instance() != nullptr; }));
    } else {
        // After Replay the index is 2 as before and cannot show that a new level began, so the
        // wait asks for a playing state with the lose state gone.
        ASSERT_TRUE(RunUntil([] {
            return GameplayState::Instance() && PlayingState::Instance() && !LoseState::Instance();
        }));
        EXPECT_EQ(GameplayEvents::ActiveLevelIndex(), c.levelAfter);
    }
    EXPECT_EQ(GameDataManager::CurrentLevel(), c.levelAfter);
    EXPECT_EQ(LoseState::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RealGameLose,
    ::testing::Values(LoseCase{"Replay", &UI::Canvas::Lose::PlayButtonPressed, 2, false},
                      LoseCase{"Skip", &UI::Canvas::Lose::SkipButtonPressed, 3, false},
                      LoseCase{"Menu", &UI::Canvas::Lose::MenuButtonPressed, 2, true}),
    [](const ::testing::TestParamInfo<LoseCase>& p) { return std::string(p.param.name); });

// The skin offer comes first; the chest room opens only once it has closed, with more than 2
// keys and a skin still locked.
struct OfferCase {
    const char* name;
    // Keys added before the win; 3 is the smallest number that opens the chest room.
    int keys;
    // Whether the coming win completes the count that brings the skin offer.
    bool offerDue;
    // What must have opened by the time GoToWin returns.
    std::vector<std::string> beforeClose;
    // Everything opened, in order, once the offer, if there was one, has been closed.
    std::vector<std::string> afterClose;
};
class RealGameWinOffers : public RealGame, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RealGameWinOffers, TheSkinOfferComesFirstThenTheChestRoom) {
    const OfferCase& c = GetParam();
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    Inventory::PlayerInventory::AddKeys(c.keys, false);
    auto& rewards = GameRewardsManager::Instance();
    // The win itself counts one more.
    while (rewards.RemainingWinsForVideoReward() < rewards.winsPerSkinVideoReward - 1)
        rewards.AdvanceWinCounter();
    // Throws away the count built up above, so the win falls short of the offer.
    if (!c.offerDue) GameRewardsManager::ResetVideoRewardSkinCounter();
    std::vector<std::string> order;
    UI::Canvas::Win::Action closeOffer;
    auto* win = UI::Canvas::Win::Instance();
    // Both openers are replaced by ones that only record the request and keep the closing
    // callback, so the test decides when the offer or the room closes. They must be set before
    // GoToWin, which calls them before it returns.
    win->SetSkinOfferOpener([&](UI::Canvas::Win::Action onClosed) {
        order.push_back("offer");
        closeOffer = std::move(onClosed);
    });
    UI::Canvas::Win::Action closeRoom;
    win->SetChestRoomOpener([&](UI::Canvas::Win::Action onClosed) {
        order.push_back("chests");
        closeRoom = std::move(onClosed);
    });
    int plays = 0;
    engine::ScopedSubscription<> play(UI::Canvas::Win::OnPlayRequest(), [&] { ++plays; });
    GameplayState::Instance()->GoToWin();
    ASSERT_NE(WinState::Instance(), nullptr);
    EXPECT_EQ(order, c.beforeClose);
    // The room covers the screen; the level strip comes back once it has closed.
    AnimatedContainer& strip = *UI::Canvas::Main::Instance()->levelsCounter;
    // Empties `closeRoom` before calling the callback, so that afterwards a non-empty value can
    // only mean the room was opened again, and the check further down does not close the same room
    // twice.
    auto closeRoomAndSeeTheStrip = [&] {
        EXPECT_FALSE(strip.IsOpen());
        UI::Canvas::Win::Action close = std::move(closeRoom);
        closeRoom = nullptr;
        close();
        EXPECT_TRUE(strip.IsOpen());
    };
    // True only in the case without an offer, where the room opens with the win itself.
    if (closeRoom) closeRoomAndSeeTheStrip();
    win->PlayButtonPressed();
    if (c.offerDue) {
        EXPECT_EQ(plays, 0) << "play waits while the offer is open";
        ASSERT_TRUE(closeOffer);
        closeOffer();
    }
    EXPECT_EQ(order, c.afterClose);
    // True only for an offer with 3 keys, where closing the offer has just opened the room.
    if (closeRoom) closeRoomAndSeeTheStrip();
    win->PlayButtonPressed();
    // With an offer the first press was held back and only this last one counts, giving 1; without
    // one both presses go through, giving 2.
    EXPECT_EQ(plays, c.offerDue ? 1 : 2);
}

// The 3 and 2 key cases lie on either side of the room's limit; the last case shows that the room
// does not need an offer before it.
INSTANTIATE_TEST_SUITE_P(
    Keys, RealGameWinOffers,
    ::testing::Values(OfferCase{"OfferThenThreeKeys", 3, true, {"offer"}, {"offer", "chests"}},
                      OfferCase{"OfferThenTwoKeys", 2, true, {"offer"}, {"offer"}},
                      OfferCase{"ThreeKeysWithoutOffer", 3, false, {"chests"}, {"chests"}}),
    [](const ::testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

TEST_F(RealGame, BonusCountdownStopsWhilePausedAndEndsInAWinWithoutReplay) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    GameDataManager::AdvanceLevel();  // index 1: the bonus level
    MainGameState::Instance()->GoToMainMenu(true);
    ASSERT_TRUE(RunUntil([] { return BonusLevelState::Instance() != nullptr; }));
    auto* bonus = BonusLevelState::Instance();
    // The bonus is recorded as played when its level starts, not when it ends, so leaving early
    // does not bring it back.
    EXPECT_EQ(GameDataManager::CurrentBonusLevel(), 1);
    Run(1);
    const float running = bonus->Timer().CountdownValue();
    EXPECT_LT(running, GeneralGameplayManager::Instance().bonusLevelDuration);
    bonus->GoToPause();
    Run(1);
    // A second of frames has passed since the pause, so an equal value means the countdown itself
    // was held, and the text below must still show that value.
    EXPECT_FLOAT_EQ(bonus->Timer().CountdownValue(), running) << "paused, the countdown waits";
    auto* timerText = UI::Canvas::Canvas_Gameplay::Instance()->timerText.Get();
    ASSERT_NE(timerText, nullptr);
    EXPECT_EQ(timerText->text(), UI::Canvas::Canvas_Gameplay::FormatTime(running));
    bonus->GoToPlaying();
    // Nothing is played here: the countdown running out wins the level, so the limit of 40 has to
    // outlast what is left of it.
    ASSERT_TRUE(RunUntil([] { return WinState::Instance() != nullptr; }, 40));
    EXPECT_TRUE(WinState::Instance()->IsBonusLevel());
    EXPECT_EQ(GameDataManager::CurrentLevel(), 1) << "a bonus level does not advance the level";
    EXPECT_FALSE(UI::Canvas::Win::Instance()->restartBtn->activeSelf());
    // Nobody is the last one standing after a bonus level: its time ran out.
    EXPECT_EQ(UI::Canvas::Win::Instance()->message->TargetText()->text(),
              engine::Localization::Get("bonus_win_message"));
    EXPECT_EQ(timerText->text(), "<mspace=48>00:00</mspace>");
}

}  // namespace
