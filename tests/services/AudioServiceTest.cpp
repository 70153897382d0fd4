// The run's audio system: made by the app's set-up call, advanced with real time once a frame,
// started on first use when nobody set it up, and gone with the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "tests/services/AudioTestSupport.h"

namespace {

using audiotest::AudioFixture;
using testsupport::ErrorOf;

using AudioService = AudioFixture;

TEST_F(AudioService, HeadlessSetUpLoadsTheGameBankWithoutADevice) {
    EXPECT_FALSE(Audio().HasDevice());
    EXPECT_NE(Audio().Bank().FindEvent("event:/Music/MainTheme"), nullptr);
    EXPECT_EQ(engine::AudioService::SoundFolder(),
              std::filesystem::path(BRISKO_CONTENT_DIR) / "audio");
}

TEST_F(AudioService, FramesAdvancePlaybackByRealTimeEvenWhilePaused) {
    engine::EventInstance theme = Audio().CreateInstance("event:/Music/MainTheme");
    theme.Play();
    engine::Time::SetTimeScale(0.0f);
    engine.StepFrames(30, 0.02f);
    EXPECT_NEAR(theme.Info()->time, 0.6, 1e-6);
}

TEST_F(AudioService, SettingUpAgainReplacesTheSystemAndStillAdvancesOncePerFrame) {
    engine::EventInstance old = Audio().CreateInstance("event:/Music/MainTheme");
    engine::SetUpAudio(engine, false);
    EXPECT_FALSE(old.IsValid());
    engine::EventInstance theme = Audio().CreateInstance("event:/Music/MainTheme");
    theme.Play();
    engine.Step(0.1f);
    EXPECT_NEAR(theme.Info()->time, 0.1, 1e-6);
}

TEST(AudioServiceLifetime, GoesWithTheEngineAndStartsOnFirstUseWithoutSetUp) {
    {
        engine::Engine engine;
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        EXPECT_EQ(engine::AudioService::Find(), nullptr);
        engine::EventInstance theme = engine::AudioService::Get().CreateInstance(
            "event:/Music/MainTheme");  // started here, and hooked onto the frames
        theme.Play();
        engine.Step(0.25f);
        EXPECT_NEAR(theme.Info()->time, 0.25, 1e-6);
    }
    engine::Engine next;
    EXPECT_EQ(engine::AudioService::Find(), nullptr);
    // Without a content root there is no bank to start from.
    EXPECT_THAT(ErrorOf([] { (void)engine::AudioService::Get(); }),
                testing::HasSubstr("Audio service not set up"));
}

}  // namespace
