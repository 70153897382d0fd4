// Bank events played from components: one-shot sounds by path, indexed lists of them, emitters
// on scene objects and their players, the main theme, and the listener that follows its object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/services/audio/MainAudioListener.h"
#include "game/services/audio/MainThemePlayer.h"
#include "game/services/audio/OneShotSound.h"
#include "game/services/audio/PlayWithEvent.h"
#include "game/services/audio/SFXPlayer.h"
#include "game/ui/layout/UI_Foldable.h"
#include "tests/services/AudioTestSupport.h"

namespace {

using audiotest::AudioFixture;
using engine::Vector3;
using testsupport::ErrorOf;

using SoundEvents = AudioFixture;

// An object with an emitter of `eventPath`.
AudioEventEmitter& Emitter(const std::string& name, const std::string& eventPath) {
    // The emitter belongs to the new object, so the returned reference is valid only while that
    // object lives. Nothing sounds until Play is called.
    auto& emitter = engine::GameObject::Create(name).AddComponent<AudioEventEmitter>();
    emitter.eventPath = eventPath;
    return emitter;
}

TEST_F(SoundEvents, OneShotPlaysOnceAtItsPositionOrTheOrigin) {
    OneShotSound{"event:/SFX/Coin"}.Play(Vector3(3, 0, 4));
    OneShotSound{"event:/SFX/Key"}.Play();
    const auto coin = VoicesOf("event:/SFX/Coin");
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_TRUE(coin[0].playing);
    // A released voice is still listed while it plays, which is why it can be inspected here and
    // is gone after the two seconds stepped below.
    EXPECT_TRUE(coin[0].released);  // fire and forget: freed once it ends
    EXPECT_EQ(coin[0].position, Vector3(3, 0, 4));
    ASSERT_EQ(VoicesOf("event:/SFX/Key").size(), 1u);
    EXPECT_EQ(VoicesOf("event:/SFX/Key")[0].position, Vector3(0.0f));
    engine.StepFrames(120, 1.0f / 60);
    EXPECT_TRUE(VoicesOf("event:/SFX/Coin").empty());
}

TEST_F(SoundEvents, OneShotWithoutAnIdFails) {
    EXPECT_EQ(ErrorOf([] { OneShotSound{}.Play(); }), "Id Is null");
    EXPECT_EQ(ErrorOf([] { OneShotSound{}.Play(Vector3(1, 2, 3)); }), "Id Is null");
    // The empty id is rejected before a voice is created, so a failed call leaves nothing behind
    // in the mixer.
    EXPECT_TRUE(Audio().Voices().empty());
}

// A path the bank lacks must not end the run mid-play: nothing plays, one line per path.
TEST_F(SoundEvents, AnEventTheBankLacksPlaysNothingAndIsLoggedOncePerPath) {
    // Uses the same missing path as the first one-shot below. That path is requested six times,
    // three by one-shots and three by this emitter, yet one line is expected, so both kinds share
    // the record of paths already reported.
    AudioEventEmitter& typo = Emitter("Typo", "event:/SFX/Nope");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(OneShotSound{"event:/SFX/Nope"}.Play());
        EXPECT_NO_THROW(OneShotSound{"event:/UI/Gone"}.Play(Vector3(1, 0, 0)));
        EXPECT_NO_THROW(typo.Play());
    }
    EXPECT_FALSE(typo.IsPlaying());
    EXPECT_TRUE(Audio().Voices().empty());
    auto lines = [&](const std::string& path) {
        return log.CountExact("Sound event \"" + path +
                              "\" is not in the sound bank; playing nothing");
    };
    EXPECT_EQ(lines("event:/SFX/Nope"), 1);
    EXPECT_EQ(lines("event:/UI/Gone"), 1);
    // Paths the bank has still play beside them.
    typo.eventPath = "event:/SFX/Coin";
    // The emitter has already failed with its old path. Play uses the path as it is now, so
    // correcting the field is enough and no new component is needed.
    typo.Play();
    EXPECT_EQ(VoicesOf("event:/SFX/Coin").size(), 1u);
}

TEST_F(SoundEvents, PlayWithEventPlaysTheEntryAtTheIndex) {
    auto& monster = engine::GameObject::Create("Monster").AddComponent<PlayWithEvent>();
    monster.clips = {{"event:/SFX/Portal"}, {"event:/SFX/MonsterLeap"}, {"event:/SFX/MonsterKill"}};
    monster.PlaySound(1);
    // Nothing stops the first sound: entries are one-shots and overlap, so both voices are found
    // below.
    monster.PlaySound(2);
    EXPECT_EQ(VoicesOf("event:/SFX/MonsterLeap").size(), 1u);
    EXPECT_EQ(VoicesOf("event:/SFX/MonsterKill").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/SFX/Portal").empty());
    // With three clips the valid indexes are 0 to 2. The cases are the first index past the end
    // and a negative one, and the error reports both the index and the list size.
    for (int bad : {3, -1}) {
        EXPECT_THAT(ErrorOf([&] { monster.PlaySound(bad); }),
                    testing::HasSubstr("no sound at index " + std::to_string(bad) + " (3 clips)"));
    }
}

TEST_F(SoundEvents, EmitterOverlapsOneShotsAndRestartsItsLoop) {
    AudioEventEmitter& pass = Emitter("Ball", "event:/SFX/BallRelease");
    pass.Play();
    Audio().Update(0.05);
    pass.Play();
    // The first voice is only 0.05 s old and keeps playing, so a second Play on a one-shot event
    // adds a voice.
    EXPECT_EQ(VoicesOf("event:/SFX/BallRelease").size(), 2u);
    AudioEventEmitter& charge = Emitter("Bar", "event:/SFX/PowerShotCharge");
    charge.Play();
    Audio().Update(0.05);
    charge.Play();
    const auto loop = VoicesOf("event:/SFX/PowerShotCharge");
    ASSERT_EQ(loop.size(), 1u);
    // For a looping event the second Play replaces the running voice: there is one voice, and its
    // time is back at 0 instead of 0.05. Otherwise repeated calls would stack loops that never end
    // by themselves.
    EXPECT_EQ(loop[0].time, 0.0);
    // Stopping covers both overlapping voices of this emitter and leaves the other emitter's loop
    // alone.
    pass.Stop();
    EXPECT_FALSE(pass.IsPlaying());
    EXPECT_TRUE(charge.IsPlaying());
}

TEST_F(SoundEvents, EmitterFollowsItsObjectAndItsDestructionStopsOnlyLoops) {
    AudioEventEmitter& house = Emitter("House", "event:/SFX/HouseOpen");
    // A second emitter on the same object, so a single destruction covers a one-shot and a loop.
    AudioEventEmitter& hum = house.gameObject().AddComponent<AudioEventEmitter>();
    hum.eventPath = "event:/UI/RaysLoop";
    house.transform().SetPosition(Vector3(5, 0, -2));
    house.Play();
    hum.Play();
    // The position is already right before any frame has run, so Play itself places the voice.
    // Later moves reach it during a frame, hence the step after the next SetPosition.
    EXPECT_EQ(VoicesOf("event:/SFX/HouseOpen")[0].position, Vector3(5, 0, -2));
    house.transform().SetPosition(Vector3(1, 2, 3));
    engine.Step(1.0f / 60);
    EXPECT_EQ(VoicesOf("event:/SFX/HouseOpen")[0].position, Vector3(1, 2, 3));
    engine::Destroy(house.gameObject());
    engine.Step(1.0f / 60);
    // The loop has to be stopped here, since with its emitter gone nothing else would end it. The
    // one-shot is left alone because it finishes by itself.
    EXPECT_TRUE(VoicesOf("event:/UI/RaysLoop").empty());
    ASSERT_EQ(VoicesOf("event:/SFX/HouseOpen").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/SFX/HouseOpen")[0].playing);  // plays out
}

TEST_F(SoundEvents, SfxPlayerPlaysItsEmitterAtItsStartOnlyWhenAsked) {
    AudioEventEmitter& house = Emitter("House", "event:/SFX/HouseOpen");
    auto& onStart = house.gameObject().AddComponent<SFXPlayer>();
    onStart.audioEvent = &house;
    onStart.onStart = true;
    AudioEventEmitter& portal = Emitter("Portal", "event:/SFX/Portal");
    auto& quiet = portal.gameObject().AddComponent<SFXPlayer>();
    quiet.audioEvent = &portal;
    // Components start in their first frame, so onStart takes effect here and not when the field
    // is set. The second player keeps the default and stays silent.
    engine.Step(1.0f / 60);
    EXPECT_EQ(VoicesOf("event:/SFX/HouseOpen").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/SFX/Portal").empty());
    quiet.Play();
    EXPECT_TRUE(portal.IsPlaying());
    // The emitter is looked up on each Play, so clearing the field later leads to an error and not
    // to a silent call.
    quiet.audioEvent = nullptr;
    EXPECT_THAT(ErrorOf([&] { quiet.Play(); }), testing::HasSubstr("no audio event emitter"));
}

TEST_F(SoundEvents, MainThemePlaysStopsAndStopsWhenDestroyed) {
    AudioEventEmitter& music = Emitter("Music", "event:/Music/MainTheme");
    // The player sits on a different object from its emitter. Destroying the holder therefore
    // leaves the emitter alive, and the silence checked at the end can only come from the player.
    engine::GameObject& holder = engine::GameObject::Create("MainTheme");
    auto& theme = holder.AddComponent<MainThemePlayer>();
    theme.audioEvent = &music;
    EXPECT_EQ(MainThemePlayer::Instance(), &theme);
    theme.Play();
    engine.Step(1.0f / 60);
    ASSERT_EQ(VoicesOf("event:/Music/MainTheme").size(), 1u);
    EXPECT_TRUE(VoicesOf("event:/Music/MainTheme")[0].loop);
    theme.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Played again so that there is a running theme for the destruction to stop.
    theme.Play();
    engine::Destroy(holder);  // the emitter lives on another object: the player stops it
    engine.Step(1.0f / 60);
    // The instance pointer is cleared on destruction, so callers must expect null between one
    // theme player and the next.
    EXPECT_EQ(MainThemePlayer::Instance(), nullptr);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SoundEvents, ListenerFollowsItsObjectAndStaysUnique) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.AddComponent<MainAudioListener>();
    camera.transform().SetPosition(Vector3(0, 20, -15));
    // The listener copies its object's position during a frame, so the move above is not visible
    // before this step.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Audio().Listener().position, Vector3(0, 20, -15));
    engine::GameObject& second = engine::GameObject::Create("Second Camera");
    EXPECT_THAT(ErrorOf([&] { second.AddComponent<MainAudioListener>(); }),
                testing::HasSubstr("Mono Singleton Instance Error"));
    // The rejected second listener does not take over: the error is raised before the registered
    // instance changes.
    EXPECT_EQ(MainAudioListener::Instance(), camera.GetComponent<MainAudioListener>());
}

// A foldable panel's sound is an event emitter: opening and closing each play it.
TEST_F(SoundEvents, AFoldablePlaysItsEmitterWhenItOpensAndCloses) {
    AudioEventEmitter& popup = Emitter("Panel", "event:/UI/Popup");
    auto& foldable = popup.gameObject().AddComponent<UI::UI_Foldable>();
    // The panel's sound is an ordinary emitter reference; here it is on the same object as the
    // foldable.
    foldable.sound = &popup;
    foldable.Open();
    EXPECT_EQ(VoicesOf("event:/UI/Popup").size(), 1u);
    foldable.Close();
    // No time has passed since Open, so its voice is still listed and the count is two: one for
    // opening and one for closing.
    EXPECT_EQ(VoicesOf("event:/UI/Popup").size(), 2u);
}

}  // namespace
