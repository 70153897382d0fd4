// Bank events played from components: one-shot sounds by path, indexed lists of them, emitters
// on scene objects, the main theme, and the listener that follows its object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/audio/MainAudioListener.h"
#include "game/services/audio/MainThemePlayer.h"
#include "game/services/audio/OneShotSound.h"
#include "game/services/audio/PlayWithEvent.h"
#include "game/services/audio/SFXPlayer.h"
#include "tests/services/AudioTestSupport.h"

namespace {

using audiotest::AudioFixture;
using audiotest::ErrorOf;
using engine::Vector3;

using SoundEvents = AudioFixture;

TEST_F(SoundEvents, OneShotPlaysOnceAtItsPositionOrTheOrigin) {
    OneShotSound{"event:/SFX/Coin"}.Play(Vector3(3, 0, 4));
    OneShotSound{"event:/SFX/Key"}.Play();
    const auto coin = VoicesOf("event:/SFX/Coin");
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_TRUE(coin[0].playing);
    EXPECT_TRUE(coin[0].released);  // fire and forget: freed once it ends
    EXPECT_EQ(coin[0].position, Vector3(3, 0, 4));
    ASSERT_EQ(VoicesOf("event:/SFX/Key").size(), 1u);
    EXPECT_EQ(VoicesOf("event:/SFX/Key")[0].position, Vector3(0.0f));
    engine.StepFrames(120, 1.0f / 60);
    EXPECT_TRUE(VoicesOf("event:/SFX/Coin").empty());
}

TEST_F(SoundEvents, OneShotWithoutAnIdOrWithAnUnknownOneFails) {
    EXPECT_EQ(ErrorOf([] { OneShotSound{}.Play(); }), "Id Is null");
    EXPECT_EQ(ErrorOf([] { OneShotSound{}.Play(Vector3(1, 2, 3)); }), "Id Is null");
    EXPECT_THROW(OneShotSound{"event:/SFX/Nope"}.Play(), engine::AudioError);
    EXPECT_TRUE(Audio().Voices().empty());
}

TEST_F(SoundEvents, PlayWithEventPlaysTheEntryAtTheIndex) {
    auto& monster = engine::GameObject::Create("Monster").AddComponent<PlayWithEvent>();
    monster.clips = {{"event:/SFX/Portal"}, {"event:/SFX/MonsterLeap"}, {"event:/SFX/MonsterKill"}};
    monster.PlaySound(1);
    monster.PlaySound(2);
    EXPECT_EQ(VoicesOf("event:/SFX/MonsterLeap").size(), 1u);
    EXPECT_EQ(VoicesOf("event:/SFX/MonsterKill").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/SFX/Portal").empty());
    for (int bad : {3, -1}) {
        EXPECT_THAT(ErrorOf([&] { monster.PlaySound(bad); }),
                    testing::HasSubstr("no sound at index " + std::to_string(bad) + " (3 clips)"));
    }
}

TEST_F(SoundEvents, SfxPlayerPlaysAtItsStartOnlyWhenAskedAndFromItsObject) {
    auto& onStart = engine::GameObject::Create("House").AddComponent<SFXPlayer>();
    onStart.audioEvent = "event:/SFX/HouseOpen";
    onStart.onStart = true;
    onStart.transform().SetPosition(Vector3(5, 0, -2));
    auto& quiet = engine::GameObject::Create("Portal").AddComponent<SFXPlayer>();
    quiet.audioEvent = "event:/SFX/Portal";
    engine.Step(1.0f / 60);
    const auto house = VoicesOf("event:/SFX/HouseOpen");
    ASSERT_EQ(house.size(), 1u);
    EXPECT_EQ(house[0].position, Vector3(5, 0, -2));
    EXPECT_TRUE(VoicesOf("event:/SFX/Portal").empty());
    quiet.Play();
    EXPECT_TRUE(quiet.IsPlaying());
}

TEST_F(SoundEvents, SfxPlayerLoopFollowsItsObjectAndStopsWithIt) {
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    auto& charge = ball.AddComponent<SFXPlayer>();
    charge.audioEvent = "event:/SFX/PowerShotCharge";
    charge.Play();
    ball.transform().SetPosition(Vector3(1, 2, 3));
    engine.Step(1.0f / 60);
    ASSERT_EQ(VoicesOf("event:/SFX/PowerShotCharge").size(), 1u);
    EXPECT_EQ(VoicesOf("event:/SFX/PowerShotCharge")[0].position, Vector3(1, 2, 3));
    engine::Destroy(ball);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(VoicesOf("event:/SFX/PowerShotCharge").empty());
}

TEST_F(SoundEvents, MainThemePlaysStopsAndStopsWhenDestroyed) {
    engine::GameObject& holder = engine::GameObject::Create("MainTheme");
    auto& theme = holder.AddComponent<MainThemePlayer>();
    theme.audioEvent = "event:/Music/MainTheme";
    EXPECT_EQ(MainThemePlayer::Instance(), &theme);
    theme.Play();
    engine.Step(1.0f);  // longer than a frame may be: clamped to a third of a second
    ASSERT_EQ(VoicesOf("event:/Music/MainTheme").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/Music/MainTheme")[0].loop);
    theme.Stop();
    EXPECT_FALSE(theme.IsPlaying());
    theme.Play();
    theme.Play();  // a loop restarts rather than doubling
    EXPECT_EQ(VoicesOf("event:/Music/MainTheme").size(), 1u);
    EXPECT_NEAR(VoicesOf("event:/Music/MainTheme")[0].time, 0.0, 1e-9);
    engine::Destroy(holder);
    engine.Step(1.0f / 60);
    EXPECT_EQ(MainThemePlayer::Instance(), nullptr);
    EXPECT_TRUE(VoicesOf("event:/Music/MainTheme").empty());
}

TEST_F(SoundEvents, ListenerFollowsItsObjectAndStaysUnique) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.AddComponent<MainAudioListener>();
    camera.transform().SetPosition(Vector3(0, 20, -15));
    engine.Step(1.0f / 60);
    EXPECT_EQ(Audio().Listener().position, Vector3(0, 20, -15));
    engine::GameObject& second = engine::GameObject::Create("Second Camera");
    EXPECT_THAT(ErrorOf([&] { second.AddComponent<MainAudioListener>(); }),
                testing::HasSubstr("Mono Singleton Instance Error"));
    EXPECT_EQ(MainAudioListener::Instance(), camera.GetComponent<MainAudioListener>());
}

}  // namespace
