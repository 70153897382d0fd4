// Tunables and preferences: the level-kind tables, the defaults applied at start-up, and the
// "GeneralGameplay" sub-tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/JsonFieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GGM = GeneralGameplayManager;

// Checks the gameplay tunables: which level numbers count as boss or bonus levels, how defaults
// become the player's preferences at start-up, and how preferences are saved and loaded. Tests
// write public tunable fields on the object and read the results back through static accessors,
// which see that same object. Most use a game that is already initialised; the start-up test
// initialises its own after changing the defaults. The last test needs no game and feeds fields
// straight to a reader.
class TunablesTest : public testing::Test {
protected:
    TempFolder folder;
    ProgressionGame game{folder.Path()};
};

TEST_F(TunablesTest, BossAndBonusLevelTables) {
    // A level is a boss when it is a positive multiple of bossCycle, so 0 and -5 are not, though
    // both divide by 5. A level is a bonus when its distance from firstBonus divides by
    // bonusCycle, in either direction: 1 - 6 = -5 counts, 0 - 6 = -6 does not.
    struct Case {
        int bossCycle, firstBonus, bonusCycle, level;
        bool boss, bonus;
    } cases[] = {
        // The defaults: bosses at numbers 5, 10, ...; bonus levels at indices 1, 6, 11, 16, ...
        {5, 6, 5, 0, false, false},
        {5, 6, 5, 1, false, true},
        {5, 6, 5, 4, false, false},
        {5, 6, 5, 5, true, false},
        {5, 6, 5, 6, false, true},
        {5, 6, 5, 10, true, false},
        {5, 6, 5, 11, false, true},
        {5, 6, 5, 16, false, true},
        {5, 6, 5, -5, false, false},
        // A cycle of 0: never a boss; a bonus level only at the anchor.
        {0, 6, 0, 5, false, false},
        {0, 6, 0, 6, false, true},
        {0, 6, 0, 11, false, false},
        // Far from the anchor the difference does not overflow.
        {5, -2147483647, 5, 2147483643, false, true},
    };
    // In the last case the distance is 2147483643 + 2147483647 = 4294967290, a multiple of 5 too
    // large for a 32-bit int, so the subtraction needs a wider type. A cycle of 0 must be caught
    // before any division.
    for (const Case& c : cases) {
        game.tunables->bossLevelCycle = c.bossCycle;
        game.tunables->firstBonusLevelIndex = c.firstBonus;
        game.tunables->bonusLevelCycle = c.bonusCycle;
        EXPECT_EQ(GGM::IsBossLevel(c.level), c.boss)
            << "boss " << c.level << " cycle " << c.bossCycle;
        EXPECT_EQ(GGM::IsBonusLevel(c.level), c.bonus)
            << "bonus " << c.level << " cycle " << c.bonusCycle;
    }
}

TEST(Tunables, StartUpAppliesThePreferenceDefaultsAndSwitchesTheAudioBuses) {
    TempFolder folder;
    // With false the game is not yet initialised, which leaves room to change the defaults and
    // subscribe before Initialize applies them.
    ProgressionGame game(folder.Path(), false);
    game.tunables->defaultMusic = false;
    game.tunables->defaultPlayerName = "Zed";
    game.tunables->defaultJoystickSize = 0.5f;
    std::vector<bool> music;
    GGM::OnMusicChanged().Subscribe([&](bool on) { music.push_back(on); });
    game.Initialize();
    // Start-up announces the music setting exactly once, with the changed default; a listener
    // added after Initialize would miss it.
    EXPECT_EQ(music, std::vector<bool>{false});
    EXPECT_TRUE(GGM::Sound());
    EXPECT_EQ(GGM::PlayerName(), "Zed");
    EXPECT_FLOAT_EQ(GGM::JoystickSize(), 0.5f);
    EXPECT_EQ(GGM::GraphicsQuality(), 2);
}

TEST_F(TunablesTest, SavesAllEightPreferencesWithTheirJsonKinds) {
    const SaveSystem::Json save = game.tunables->GetSave();
    std::vector<std::string> keys;
    for (const auto& [key, value] : save.items()) keys.push_back(key);
    // Vectors compare in order, so this fixes the order in which the keys are written as well as
    // their number.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Sound", "Music", "Vibration", "Notification", "PlayerName",
                                        "ShowJoystick", "JoystickSize", "GraphicsQuality"}));
    EXPECT_TRUE(save["GraphicsQuality"].is_number_integer());
    EXPECT_TRUE(save["JoystickSize"].is_number());
    EXPECT_TRUE(save["PlayerName"].is_string());
}

TEST_F(TunablesTest, LoadTakesEachKeyOfTheRightKindAndLeavesTheRest) {
    std::vector<bool> music;
    GGM::OnMusicChanged().Subscribe([&](bool on) { music.push_back(on); });
    // A sub-tree with one key changes that preference, raises its event and leaves the others as
    // they were.
    game.tunables->Load({{"Music", false}});
    EXPECT_EQ(music, std::vector<bool>{false});
    EXPECT_FALSE(GGM::Music());
    EXPECT_TRUE(GGM::Sound());
    EXPECT_EQ(GGM::PlayerName(), "Player");

    // Each key is judged alone, so refused values do not stop accepted ones. The two numeric kinds
    // convert into each other: the integer 2 loads as the size 2.0 and 1.0 loads as quality 1.
    // Sound, PlayerName and Vibration get the wrong kind and keep their values.
    game.tunables->Load({{"Sound", 0},
                         {"PlayerName", 5},
                         {"JoystickSize", 2},
                         {"GraphicsQuality", 1.0},
                         {"Vibration", "no"}});
    EXPECT_TRUE(GGM::Sound()) << "a number is not a boolean";
    EXPECT_EQ(GGM::PlayerName(), "Player");
    EXPECT_FLOAT_EQ(GGM::JoystickSize(), 2.0f);
    EXPECT_EQ(GGM::GraphicsQuality(), 1);
    EXPECT_TRUE(GGM::Vibration());
    // 1e300 is a number but fits no int, so the range has to be checked before the conversion;
    // quality stays at the 1 loaded above.
    game.tunables->Load({{"GraphicsQuality", 1e300}});
    EXPECT_EQ(GGM::GraphicsQuality(), 1) << "out of range leaves the value";
}

TEST_F(TunablesTest, ConvertingAnOlderSubTreeIsNotSupported) {
    SaveSystem::Json data = SaveSystem::Json::object();
    EXPECT_THROW(game.tunables->UpdateSaveData(data), engine::GameError);
}

}  // namespace

namespace {

// A bonus level of no time would never end: the tunables refuse it when they load.
TEST(TunablesContent, BonusLevelDurationMustBePositive) {
    engine::Engine engine;
    GGM tunables;
    // Zero as well as a negative value, since the duration must be strictly positive.
    for (float bad : {0.0f, -5.0f}) {
        const engine::Json fields = {{"bonusLevelDuration", bad}};
        engine::JsonFieldReader reader(
            fields, {"GeneralGameplayManager.json", "", "GeneralGameplayManager"}, {});
        // The message must name the field, so that whoever edits the content can find the bad
        // entry.
        EXPECT_THAT(testsupport::ErrorOf([&] { tunables.Fields(reader); }),
                    testing::HasSubstr("bonusLevelDuration"))
            << "bonusLevelDuration " << bad << " was accepted";
    }
    const engine::Json good = {{"bonusLevelDuration", 12.5}};
    engine::JsonFieldReader reader(
        good, {"GeneralGameplayManager.json", "", "GeneralGameplayManager"}, {});
    tunables.Fields(reader);
    EXPECT_FLOAT_EQ(tunables.bonusLevelDuration, 12.5f);
}

}  // namespace
