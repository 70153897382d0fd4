// Stage palettes: which palette a level gets (its own, the boss's, a noise-picked one past the
// scene list, the recording one over all), checked on the real content through the materials,
// fog and sky they recolour; and the noise pick's arithmetic at its edges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/scene/RenderSettings.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/ScenesManager.h"
#include "game/stages/StagesPalettesManager.h"
#include "game/states/GameplayState.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/MainMenu.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/GameInProcess.h"
#include "tests/support/TempFolder.h"

using namespace GameStates;

namespace {

// Checks palettes in two ways: a table of plain NoiseIndex calls that need no engine, and tests
// that boot the whole game and compare what is drawn with a preset. The booted tests share one
// path: Boot, move the saved level on with ReachMenuAt where a later level is wanted, then
// ExpectApplied. The asset singletons they read exist only after Boot, so anything that changes
// the settings goes in the function given to Boot, which runs before any scene picks a palette.
// The last test stands outside the fixture and sets up its own engine.
struct NoiseCase {
    const char* name;
    int level, scenes, resolution;
    float multiplier;
    int palettes, expected;
};

class StageNoise : public ::testing::TestWithParam<NoiseCase> {};

// Level 0 samples the noise on a lattice point, where it reads exactly 0.5, so the multiplier
// sets the wrapped fraction exactly.
TEST_P(StageNoise, PicksTheIndexOfTheWrappedNoise) {
    const NoiseCase& c = GetParam();
    EXPECT_EQ(StagesPalettesManager::NoiseIndex(c.level, c.scenes, c.resolution, c.multiplier,
                                                c.palettes),
              c.expected);
}

// The printer lambda turns each name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores. The last case fits a noise of 0.5 too: 0.5 * 3 = 1.5,
// which rounds to the even 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageNoise,
    ::testing::Values(
        NoiseCase{"OnePaletteIsAlwaysPicked", 37, 5, 10, 1, 1, 0},
        NoiseCase{"AHalfRoundsDownToEven", 0, 5, 10, 0.5f, 3, 0},           // 0.25 * 2 = 0.5 -> 0
        NoiseCase{"AHalfRoundsUpToEven", 0, 5, 10, 1.5f, 3, 2},             // 0.75 * 2 = 1.5 -> 2
        NoiseCase{"ANegativeProductWrapsForwards", 0, 5, 10, -0.5f, 3, 2},  // -0.25 -> 0.75
        NoiseCase{"ZeroScenesAndResolutionDivideNothing", 3, 0, 0, 1, 4, 2}),
    [](const ::testing::TestParamInfo<NoiseCase>& c) { return std::string(c.param.name); });

class StagePalettes : public GameInProcess {
protected:
    static int SceneCount() { return static_cast<int>(ScenesManager::Instance().levels.size()); }
    // ExpectApplied compares addresses, so this has to return the very object the manager uses,
    // not an equal copy.
    static StagePreset& Preset(const char* name) {
        return engine::AssetDatabase::Load<StagePreset>(name);
    }
    // What is drawn now matches `p`: floor, walls and ground materials, fog and sky.
    static void ExpectApplied(const StagePreset& p) {
        auto& m = StagesPalettesManager::Instance();
        // Comparing the pointer tells apart two presets that happen to share colours.
        EXPECT_EQ(StagesPalettesManager::ActivePreset(), &p) << p.GetName();
        EXPECT_EQ(m.floorMaterial->Get().GetColor(engine::kPropColor), p.floorColor);
        EXPECT_EQ(m.wallMaterial->Get().GetColor(engine::kPropColor), p.wallColor);
        EXPECT_EQ(m.bgMaterial->Get().GetColor(engine::kPropColor), p.bgColor);
        // Stops here when no fog is set, since the next lines dereference the optional. It leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(engine::RenderSettings::FogOverride().has_value());
        EXPECT_EQ(engine::RenderSettings::FogOverride()->color, p.fogColor);
        EXPECT_EQ(engine::RenderSettings::FogOverride()->start, StagesPalettesManager::kFogStart);
        EXPECT_EQ(engine::RenderSettings::ClearColorOverride(), p.cameraColor);
        EXPECT_EQ(engine::RenderSettings::GradientTopOverride(), p.bgGradientAlbedoColor);
    }
};

TEST_F(StagePalettes, TheFirstLevelWearsItsOwnPalette) {
    Boot();
    // A first start goes straight into a level, so no menu step is needed.
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    ExpectApplied(Preset("Palette_Level01"));
}

TEST_F(StagePalettes, ALaterLevelBehindTheMenuWearsItsOwnPalette) {
    Boot();
    // The index counts from 0 and the palette names from 1: index 2 is Level03.
    ReachMenuAt(2);
    ExpectApplied(Preset("Palette_Level03"));
}

TEST_F(StagePalettes, ABossLevelSwitchesToTheBossPalette) {
    Boot();
    ReachMenuAt(4);  // number 5 is a boss level
    // No frames run from the press to the checks, so the boss level's state and palette must both
    // be in place once Accept returns.
    UI::Canvas::MainMenu::Instance()->PlayButtonPressed();
    UI::Canvas::BossLevel::Instance()->Accept();
    ASSERT_TRUE(GameplayState::Instance() && GameplayState::Instance()->IsBossLevel());
    ExpectApplied(Preset("Palette_Boss"));
}

TEST_F(StagePalettes, TheFirstRepeatedSceneStillWearsItsOwnPalette) {
    Boot();
    ReachMenuAt(SceneCount());  // the index past the last scene plays the first one again
    ExpectApplied(Preset("Palette_Level01"));
}

TEST_F(StagePalettes, ALevelPastTheSceneListTakesTheNoisePickOfItsIndex) {
    Boot();
    const int index = SceneCount() + 2;
    ReachMenuAt(index);
    // The pick depends on the index, so asking again must give the preset the level took. The test
    // does not pin which one that is.
    StagePreset* picked = StagesPalettesManager::GetRandomWithNoise(index);
    ASSERT_NE(picked, nullptr);
    ExpectApplied(*picked);
}

TEST_F(StagePalettes, WithoutAPaletteListALoopingLevelKeepsItsOwn) {
    // The list is emptied before the first scene plays, so no level has picked from it yet.
    Boot([] { StagesPalettesManager::Instance().palettes.clear(); });
    const int index = SceneCount() + 2;  // the third scene again
    ReachMenuAt(index);
    EXPECT_EQ(StagesPalettesManager::GetRandomWithNoise(index), nullptr);
    ExpectApplied(Preset("Palette_Level03"));
}

TEST_F(StagePalettes, RecordingModeWearsTheRecordingPaletteOverEveryLevel) {
    Boot([] { GeneralGameplayManager::Instance().isRecordingVideo = true; });
    ASSERT_TRUE(RunUntil([] { return GameplayState::Instance() != nullptr; }));
    // The first level would otherwise wear Palette_Level01, so this preset shows that the flag
    // wins.
    ExpectApplied(Preset("Palette_Recording"));
}

TEST(StagePalettesErrors, AnIndexOutsideTheListIsAnErrorNamingTheCount) {
    // Declared before the engine so that it is destroyed after it: the data folder outlives its
    // user.
    TempFolder folder;
    engine::Engine engine;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, folder.Path());
    engine.Boot(app::FirstScenePath());
    const int count = static_cast<int>(StagesPalettesManager::Instance().palettes.size());
    // The nearest bad index on each side; the valid ones run from 0 to count - 1.
    for (const int index : {-1, count}) {
        EXPECT_THAT(testsupport::ErrorOf([&] { (void)StagesPalettesManager::Get(index); }),
                    testing::HasSubstr("(" + std::to_string(count) + " palettes)"))
            << index << " was accepted";
    }
}

}  // namespace
