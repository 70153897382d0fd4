// The widgets around a level's end on the real interface scene of a started game: the level
// strip for any level and cycle length, the wins counter's slots and its hiding with nothing
// left to offer, the countdown text, and the win screen's coin line and its doubling.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/Killable.h"
#include "game/localization/LanguageManager.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/states/GameplayState.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Win.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalWindow.h"
#include "game/ui/progress/UI_IconCharacter.h"
#include "game/ui/progress/UI_LevelNumber.h"
#include "game/ui/progress/UI_LevelsCounter.h"
#include "game/ui/progress/WinsCounter.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialMessage.h"

namespace {

using UI::UI_LevelNumber;
using UI::Canvas::Canvas_Gameplay;
using UI::Canvas::Win;

// The path is made of object names in the interface scene, so renaming one of them there makes At
// throw with this path in its message.
constexpr const char* kStrip =
    "OverlayCanvas/Main/MainContainer/LevelsCounterSlot/LevelsCounter/Strip";
// Ends in a slash because the tests append the child's name to it.
constexpr const char* kWin = "Canvas/Win/MainContainer/";

// Each test starts the whole game in its own temporary folder, so coins, levels and events begin
// as on a first start. Members are destroyed in reverse order, so the engine shuts down while its
// folder still exists.
class EndScreensWidgets : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    EndScreensWidgets() {
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder.Path());
        engine.Boot(app::FirstScenePath());
        // Runs at most 1200 frames, 20 seconds of game time, and stops as soon as the gameplay
        // state has an instance. The bound keeps a start that never gets there from hanging the
        // test.
        for (int i = 0; i < 20 * 60 && !GameStates::GameplayState::Instance(); ++i) Run(1);
        // With this message out of the way, the coin test can expect its own message to be the
        // single active modal.
        DismissTutorialMessage(engine);
    }
    // The step is fixed, so Run(30) is half a second of game time whatever the machine's speed.
    void Run(int frames) { engine.StepFrames(frames, 1.0f / 60); }
    // Throws rather than returning null, so a test can use the reference at once and a missing
    // object or component ends that test with the path named. The scene keeps ownership of the
    // component.
    template <class T>
    T& At(const std::string& path) {
        engine::GameObject* object = engine::FindObjectByPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        T* component = object->GetComponent<T>();
        if (!component) throw std::runtime_error("no component on " + path);
        return *component;
    }
    // Reads the file anew on every call, so it sees what has reached the disk by then. A missing
    // file gives an empty string.
    std::string Events() const {
        std::ifstream in(folder.Path() / "events.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    engine::Engine engine;
};

// One letter per entry: c complete, * current, - locked, B the boss picture.
std::string Drawn(const UI::UI_LevelsCounter& strip, std::string* numbers) {
    std::string out;
    for (const auto& ref : strip.Numbers()) {
        const UI_LevelNumber* n = ref.Get();
        switch (n->Current()) {
            case UI_LevelNumber::State::Complete:
                out += 'c';
                break;
            case UI_LevelNumber::State::Current:
                out += '*';
                break;
            case UI_LevelNumber::State::Locked:
                out += '-';
                break;
            case UI_LevelNumber::State::Boss:
                out += 'B';
                break;
        }
        // Entries that show an icon add no number, which is why a cycle of five yields four
        // numbers. The text is appended, so the caller must pass in an empty string.
        if (!n->ShowsIcon()) *numbers += (numbers->empty() ? "" : " ") + n->text->text();
    }
    return out;
}

// Level is a zero-based index. For level 12 and cycle 5, two full cycles are behind, so the
// numbers start at 11; 12 % 5 = 2 entries are complete and the third is current. The last entry
// draws as the boss even when it is the current one, as with level 4.
TEST_F(EndScreensWidgets, TheLevelStripShowsTheCycleOfTheSavedLevel) {
    struct Case {
        int level;
        int cycle;
        const char* drawn;
        const char* numbers;
    } cases[] = {
        {0, 5, "*---B", "1 2 3 4"},
        {3, 5, "ccc*B", "1 2 3 4"},
        {4, 5, "ccccB", "1 2 3 4"},
        {5, 5, "*---B", "6 7 8 9"},
        {12, 5, "cc*-B", "11 12 13 14"},
        {-3, 5, "*---B", "1 2 3 4"},  // a negative index counts as the first level
        {2, 1, "B", ""},
        {7, 0, "", ""},
        {7, -2, "", ""},
    };
    // One strip serves all the cases, so each Build also has to replace what the previous case
    // left.
    auto& strip = At<UI::UI_LevelsCounter>(kStrip);
    for (const Case& c : cases) {
        strip.Build(c.level, c.cycle);
        std::string numbers;
        EXPECT_EQ(Drawn(strip, &numbers), c.drawn) << c.level << "/" << c.cycle;
        EXPECT_EQ(numbers, c.numbers) << c.level << "/" << c.cycle;
        const int entries = static_cast<int>(strip.Numbers().size());
        // Links sit between neighbours: five entries need four. The guard stops an empty strip
        // from expecting -1.
        EXPECT_EQ(strip.LinkCount(), entries > 0 ? entries - 1 : 0);
        // Rebuilding hands the old pieces back: only this build's are under the strip.
        EXPECT_EQ(static_cast<int>(strip.transform().childCount()), entries + strip.LinkCount());
    }
    // Only the current entry shows its ring.
    strip.Build(3, 5);
    for (const auto& n : strip.Numbers()) {
        EXPECT_EQ(n->shiny->activeSelf(), n->Current() == UI_LevelNumber::State::Current);
    }
    // The four states are the valid values; a number outside them must throw instead of drawing
    // some entry.
    EXPECT_THROW(strip.Numbers().front()->Set(static_cast<UI_LevelNumber::State>(7)),
                 std::out_of_range);
}

// Five wins are needed here. Counts above that fill no extra slot: 8 counted wins draw the same
// five as 5 do.
TEST_F(EndScreensWidgets, TheWinsCounterEmptiesASlotPerWinAndHidesWithNothingToOffer) {
    auto& counter = At<UI::WinsCounter>(std::string(kWin) + "WinsCounter");
    struct Case {
        int counted;
        const char* slots;  // o a win still needed, x a counted win
    } cases[] = {{0, "ooooo"}, {2, "xxooo"}, {5, "xxxxx"}, {8, "xxxxx"}};
    for (const Case& c : cases) {
        counter.Build(5, c.counted, "ui/skin_placeholder");
        std::string slots;
        // The full sprite marks a win still to come, not one achieved; a slot with another sprite
        // reads as counted.
        for (const auto& s : counter.Slots()) slots += s->sprite == counter.full ? 'o' : 'x';
        EXPECT_EQ(slots, c.slots) << c.counted;
        EXPECT_TRUE(counter.gameObject().activeSelf());
    }
    EXPECT_EQ(counter.img->sprite, "ui/skin_placeholder");
    // Every skin owned: no skin to picture, so no counter.
    counter.Build(5, 2, "");
    EXPECT_FALSE(counter.gameObject().activeSelf());
    // The five slots of the build before are gone too, not merely hidden along with the counter.
    EXPECT_TRUE(counter.Slots().empty());
}

// The first start's level: a head per character, crossed out when that character dies; the
// title follows the language, and the bonus look replaces the row with "Level Bonus".
TEST_F(EndScreensWidgets, TheGameplayScreenTitlesTheLevelAndCrossesOutTheDead) {
    auto& screen = *Canvas_Gameplay::Instance();
    const auto& holders = BallHolder::Active();
    ASSERT_GE(holders.size(), 2u);
    // Icons are matched to holders by position, so both lists need the same length and order.
    ASSERT_EQ(screen.Icons().size(), holders.size());
    BallHolder* enemy = nullptr;
    for (BallHolder* h : holders) {
        if (!h->isPlayer) enemy = h;
    }
    ASSERT_NE(enemy, nullptr);
    // Ends because enemy was taken from this same list. The position is found before the kill,
    // while the enemy is surely still in it.
    std::size_t index = 0;
    while (BallHolder::Active()[index] != enemy) ++index;
    UI::UI_IconCharacter* icon = screen.Icons()[index].Get();
    EXPECT_FALSE(icon->IsCrossed());
    enemy->killable->Kill();
    EXPECT_TRUE(icon->IsCrossed());
    // One death must not cross out another character's head.
    for (std::size_t i = 0; i < screen.Icons().size(); ++i) {
        if (i != index) {
            EXPECT_FALSE(screen.Icons()[i]->IsCrossed()) << i;
        }
    }

    engine::Text& title = *screen.levelText;
    EXPECT_EQ(title.text(), engine::Localization::Get("level") + " 1");
    // No frame runs between the switch and the check, so the title has to change within the call.
    LanguageManager::Instance()->SetCurrentLanguage("es");
    EXPECT_EQ(title.text(), "Nivel 1");
    Canvas_Gameplay::SetBonusLevel();
    EXPECT_EQ(title.text(), "Nivel " + engine::Localization::Get("bonus"));
    EXPECT_FALSE(screen.containerPlayers->activeSelf());
}

// There are no minutes: 75 seconds stay 75:00, and 120.25 takes three digits. Negative and NaN
// times show 00:00. 27.7 has no exact float value, so that case would catch hundredths slipping to
// 69.
TEST(CountdownText, WholeSecondsAndHundredthsInAMonospacedTag) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {
        {7.5f, "07:50"},   {75, "75:00"},       {27.7f, "27:70"},
        {0, "00:00"},      {-1.5f, "00:00"},    {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {0.004f, "00:00"}, {120.25f, "120:25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Canvas_Gameplay::FormatTime(c.seconds),
                  std::string("<mspace=48>") + c.shown + "</mspace>")
            << c.seconds;
    }
}

TEST_F(EndScreensWidgets, DoubleCoinsAddsTheLevelsCoinsOnceWithOneEventAndItsMessage) {
    Win::Open();
    Win::Initialize(12);
    // Half a second lets the win panel open before its button is clicked.
    Run(30);
    auto& line = *engine::FindObjectByPath(std::string(kWin) + "CoinsContainer");
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(At<engine::Text>(std::string(kWin) + "CoinsContainer/Amount").text(), "+12");
    // Taken right before the click, so the difference is the doubled amount alone.
    const int before = Inventory::PlayerInventory::GetCoin();
    std::string error;
    ASSERT_TRUE(
        engine::ClickButtonAt(std::string(kWin) + "CoinsContainer/DoubleCoinsButton", error))
        << error;
    EXPECT_EQ(Inventory::PlayerInventory::GetCoin(), before + 12);
    // The overlay's counter follows the inventory.
    EXPECT_EQ(
        At<engine::Text>("OverlayCanvas/Main/MainContainer/CoinsSlot/CoinsContainer/Count").text(),
        std::to_string(before + 12));
    EXPECT_FALSE(line.activeSelf()) << "the offer goes once taken";
    // Called directly because the button is hidden by now and could not be clicked.
    Win::Instance()->CoinsVideoReward();  // a second request gives nothing
    EXPECT_EQ(Inventory::PlayerInventory::GetCoin(), before + 12);
    const std::string events = Events();
    // Matches raw text in the log, so the field order and the 12.0 form of the number count.
    const std::string doubled =
        R"("amount":12.0,"itemType":"level_end","itemId":"duplicate_coins")";
    const auto first = events.find(doubled);
    EXPECT_NE(first, std::string::npos) << events;
    // The search resumes one character after the first match, so a second event from the repeated
    // request would be found here.
    EXPECT_EQ(events.find(doubled, first + 1), std::string::npos) << "one event";
    Run(30);
    using UI::ModalWindows::Core::ModalWindowsController;
    ASSERT_EQ(ModalWindowsController::Instance()->ActiveModals().size(), 1u);
    // Gives null if the active window is of another type, which the next check reports.
    auto* message = dynamic_cast<UI::ModalWindows::Windows::TextOnlyModalWindow*>(
        ModalWindowsController::Instance()->ActiveModals().back());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->content->text(), engine::Localization::Get("coins_duplicated"));

    // A level without coins shows no coin line.
    Win::Initialize(0);
    EXPECT_FALSE(line.activeSelf());
}

}  // namespace
