// The mixing logic without a device: bus chains, spatial gain and pan, voice lifetime (one-shots,
// loops, stop, release, the pause), emitters, and handles that outlive the system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "tests/audio/AudioTestBank.h"
#include "tests/support/ErrorCapture.h"

namespace {

using engine::AudioEmitter;
using engine::AudioError;
using engine::AudioSystem;
using engine::EventInstance;
using engine::Vector3;
using engine::VoiceInfo;
using testing::HasSubstr;

// Plays sounds from a small test bank on a system without a device and reads the outcome back
// through Info and Voices. Time passes just when a test calls Update, so voice positions can be
// worked out exactly, while volume and position changes show in the next reading without an
// update. Handles and emitters start and steer voices, and whether a voice stays after it ends
// depends on whether a handle still holds it. The tests at the end build their own systems, to
// load damaged sound files and to destroy a system before its handles.
class AudioMixing : public testing::Test {
protected:
    // Declared before the system, whose initialiser writes the bank into this folder and loads it
    // from there.
    audiotest::TempDir dir;
    AudioSystem audio{audiotest::MakeTestBank(dir.Path())};

    // Reports a wrong count but still returns something: with no voices the caller gets a default
    // VoiceInfo, since front() on an empty list is undefined. The test goes on and fails on the
    // values as well.
    VoiceInfo OnlyVoice() const {
        const std::vector<VoiceInfo> voices = audio.Voices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? VoiceInfo{} : voices.front();
    }
};

TEST_F(AudioMixing, RunsWithoutADeviceByDefault) {
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(audio.ChannelCount(), 0);
}

TEST_F(AudioMixing, BusVolumesMultiplyDownTheChainAndReadBackAsSet) {
    engine::Bus master = audio.GetBus("bus:/");
    engine::Bus sfx = audio.GetBus("bus:/SFX");
    engine::Bus ui = audio.GetBus("bus:/SFX/UI");
    engine::Bus music = audio.GetBus("bus:/Music");
    EXPECT_EQ(ui.Path(), "bus:/SFX/UI");

    EventInstance click = audio.CreateInstance("event:/Test/Click");  // volume 0.5 on UI
    EventInstance theme = audio.CreateInstance("event:/Test/Loop");   // volume 1 on Music
    click.Play();
    theme.Play();

    // Both voices are already playing, so the readings below show that a bus change reaches them
    // without a restart or an update.
    master.SetVolume(0.5f);
    sfx.SetVolume(0.0001f);  // the sound-off value
    ui.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(sfx.Volume(), 0.0001f);
    EXPECT_FLOAT_EQ(ui.EffectiveVolume(), 0.5f * 0.0001f * 0.8f);
    // The event's own 0.5 times master 0.5, effects 0.0001 and UI 0.8 gives 0.00002.
    EXPECT_FLOAT_EQ(click.Info()->gain, 0.5f * 0.5f * 0.0001f * 0.8f);
    // Switching effects off leaves the music bus alone.
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(theme.Info()->gain, 0.5f);

    sfx.SetVolume(1.0f);
    // With effects back at 1 the product is 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(click.Info()->gain, 0.5f * 0.5f * 0.8f);
    // A 2D voice plays both sides at its full gain.
    EXPECT_FLOAT_EQ(click.Info()->left, click.Info()->gain);
    EXPECT_FLOAT_EQ(click.Info()->right, click.Info()->gain);

    // Out-of-range volumes are kept as set but mix as silence.
    music.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(music.Volume(), -1.0f);
    EXPECT_FLOAT_EQ(theme.Info()->gain, 0.0f);
    // NaN fails every comparison, so a plain range check can let it through into the mix. The
    // value read back is not compared here, because NaN is not equal even to itself.
    music.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(theme.Info()->gain, 0.0f);
}

TEST_F(AudioMixing, PausedVoicesHoldWhereTheyAreWhileNewOnesPlay) {
    EventInstance theme = audio.CreateInstance("event:/Test/Loop");
    theme.Play();
    audio.Update(0.1);
    const double before = theme.Info()->time;
    ASSERT_GT(before, 0.0);

    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPaused());
    // Started after the pause, so it is not held: the pause applies to the voices that were there
    // when it began.
    EventInstance click = audio.CreateInstance("event:/Test/Click");
    click.Play();  // the pause menu's own sounds
    audio.Update(0.05);
    // Compared as exactly equal in effect, since a held voice must not creep forward. It still
    // counts as playing, so game code that asks does not take the pause for an end.
    EXPECT_DOUBLE_EQ(theme.Info()->time, before);
    EXPECT_TRUE(theme.Info()->playing);
    EXPECT_GT(click.Info()->time, 0.0);

    audio.SetPaused(false);
    audio.Update(0.05);
    EXPECT_GT(theme.Info()->time, before);
}

TEST_F(AudioMixing, UnknownPathsFailWithThePathAndTheBank) {
    // Checks two things for each call: the message names what was asked for, and it names the bank
    // it was looked up in.
    const auto expectError = [](const auto& call, const char* expected) {
        const std::string error = testsupport::ErrorOf<AudioError>(call);
        EXPECT_THAT(error, HasSubstr(expected));
        EXPECT_THAT(error, HasSubstr("bank.json"));
    };
    expectError([&] { (void)audio.CreateInstance("event:/Test/Nope"); },
                "unknown audio event \"event:/Test/Nope\"");
    expectError([&] { audio.PlayOneShot("event:/Test/Nope", Vector3(0.0f)); },
                "unknown audio event \"event:/Test/Nope\"");
    expectError([&] { AudioEmitter emitter(audio, "event:/Nope"); },
                "unknown audio event \"event:/Nope\"");
    expectError([&] { (void)audio.GetBus("bus:/Voice"); }, "unknown audio bus \"bus:/Voice\"");
    engine::EventDescription clip;
    // The file exists, so the bus is the one thing wrong with this description.
    clip.file = dir.Path() / "shot.wav";
    clip.bus = "bus:/Voice";
    expectError([&] { (void)audio.CreateInstance(clip); }, "unknown audio bus \"bus:/Voice\"");
    // The failed calls must not leave half-made voices behind.
    EXPECT_TRUE(audio.Voices().empty());
}

// Volume falls off in a straight line between the two distances: (25 - distance) / 20, held within
// 0 and 1. At 15 that is 0.5. For the diagonal the distance is 10, so 0.75, and the pan is the
// sideways share of the direction, 6 / 10 = 0.6. Right on the listener there is no direction, and
// the pan is 0.
TEST_F(AudioMixing, SpatialVoiceGainAndPanFollowPositionAndListener) {
    // event:/Test/Shot: volume 0.8, min 5, max 25.
    const struct {
        const char* name;
        Vector3 listener;
        float yawDegrees;
        Vector3 source;
        float attenuation;
        float pan;
    } cases[] = {
        {"ahead, inside min", {0, 0, 0}, 0, {0, 0, 4}, 1.0f, 0.0f},
        {"right, at min", {0, 0, 0}, 0, {5, 0, 0}, 1.0f, 1.0f},
        {"left, halfway", {0, 0, 0}, 0, {-15, 0, 0}, 0.5f, -1.0f},
        {"ahead-right diagonal", {0, 0, 0}, 0, {6, 0, 8}, 0.75f, 0.6f},
        {"at max", {0, 0, 0}, 0, {0, 25, 0}, 0.0f, 0.0f},
        {"beyond max", {0, 0, 0}, 0, {0, 0, -40}, 0.0f, 0.0f},
        {"moved listener", {100, 0, 0}, 0, {95, 0, 0}, 1.0f, -1.0f},
        // Turned to face +X, the listener's right is -Z.
        {"turned listener", {0, 0, 0}, 90, {0, 0, -10}, 0.75f, 1.0f},
        {"on the listener", {2, 3, 4}, 0, {2, 3, 4}, 1.0f, 0.0f},
    };
    EventInstance shot = audio.CreateInstance("event:/Test/Shot");
    shot.Play();
    for (const auto& c : cases) {
        // One playing voice serves all the cases, so each has to set both the listener and the
        // source; otherwise it would inherit them from the case before.
        audio.SetListener(c.listener, engine::EulerDegrees({0, c.yawDegrees, 0}));
        shot.SetPosition(c.source);
        const VoiceInfo v = *shot.Info();
        EXPECT_NEAR(v.attenuation, c.attenuation, 1e-5f) << c.name;
        EXPECT_NEAR(v.pan, c.pan, 1e-5f) << c.name;
        EXPECT_NEAR(v.gain, 0.8f * c.attenuation, 1e-5f) << c.name;
        // The side the sound comes from keeps the full gain and the other is turned down. With pan
        // 0.6 and gain 0.8 * 0.75 = 0.6, the right plays at 0.6 and the left at 0.6 * 0.4 = 0.24.
        EXPECT_NEAR(v.left, v.gain * std::min(1.0f, 1.0f - c.pan), 1e-5f) << c.name;
        EXPECT_NEAR(v.right, v.gain * std::min(1.0f, 1.0f + c.pan), 1e-5f) << c.name;
    }

    // A 2D event ignores both positions.
    EventInstance click = audio.CreateInstance("event:/Test/Click");
    click.SetPosition({500, 0, 0});
    EXPECT_FLOAT_EQ(click.Info()->attenuation, 1.0f);
    EXPECT_FLOAT_EQ(click.Info()->pan, 0.0f);
}

TEST_F(AudioMixing, OneShotsEndWhenTheirSoundEnds) {
    audio.PlayOneShot("event:/Test/Shot", {1, 2, 3});
    VoiceInfo v = OnlyVoice();
    EXPECT_TRUE(v.playing);
    // A one-shot gives the caller no handle, so it counts as released from the start and is
    // removed once it ends.
    EXPECT_TRUE(v.released);
    EXPECT_EQ(v.position, Vector3(1, 2, 3));
    EXPECT_NEAR(v.duration, 0.5, 1e-4);

    audio.Update(0.3);
    EXPECT_NEAR(OnlyVoice().time, 0.3, 1e-9);
    // The clock is now at 0.49 of 0.5 s, just short of the end. The next step takes it to 0.51 and
    // the voice disappears.
    audio.Update(0.19);
    EXPECT_TRUE(OnlyVoice().playing);
    audio.Update(0.02);
    EXPECT_TRUE(audio.Voices().empty());

    // Pitch 2 plays the same half second in a quarter.
    audio.PlayOneShot("event:/Test/Fast");
    // 0.24 s at twice the rate is 0.48 s of sound. The next 0.02 s bring it to 0.52, past the end.
    audio.Update(0.24);
    EXPECT_NEAR(OnlyVoice().time, 0.48, 1e-9);
    audio.Update(0.02);
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioMixing, InstanceStopsRestartsAndStaysUntilReleased) {
    EventInstance shot = audio.CreateInstance("event:/Test/Shot");
    EXPECT_TRUE(shot.IsValid());
    EXPECT_FALSE(shot.IsPlaying());
    shot.Play();
    audio.Update(0.2);
    shot.Play();  // restart
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_DOUBLE_EQ(shot.Info()->time, 0.0);

    shot.Stop();
    EXPECT_FALSE(shot.IsPlaying());
    // Longer than the whole sound, to show that a stopped voice is not cleared away while its
    // handle exists.
    audio.Update(1.0);
    ASSERT_TRUE(shot.Info().has_value());  // held by its handle, ready to play again

    shot.Play();
    audio.Update(0.6);
    EXPECT_FALSE(shot.IsPlaying());  // ended by itself
    shot.Play();
    EXPECT_TRUE(shot.IsPlaying());

    // Released while playing: a one-shot plays out, then is freed.
    shot.Release();
    // The handle lets go at once, although the voice it started can still be heard.
    EXPECT_FALSE(shot.IsValid());
    EXPECT_TRUE(OnlyVoice().playing);
    audio.Update(0.6);
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioMixing, LoopsWrapUntilStoppedAndStopWhenReleased) {
    {
        EventInstance theme = audio.CreateInstance("event:/Test/Loop");
        theme.Play();
        // Two and a half turns of a one second loop leave the clock at 0.5.
        audio.Update(2.5);
        EXPECT_TRUE(theme.IsPlaying());
        EXPECT_NEAR(theme.Info()->time, 0.5, 1e-4);
        audio.Update(0.0);
        theme.Stop();
        EXPECT_FALSE(theme.IsPlaying());
        theme.Play();
        EXPECT_DOUBLE_EQ(theme.Info()->time, 0.0);
        // Leaving scope releases it.
    }
    // A released loop has no end of its own to wait for, so it is removed at once, without an
    // update. A released one-shot plays out instead.
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioMixing, UpdateIgnoresNegativeAndNonFiniteSteps) {
    EventInstance theme = audio.CreateInstance("event:/Test/Loop");
    theme.Play();
    audio.Update(0.25);
    // All three go to the same voice one after another, so the time has to stay at 0.25
    // throughout. A NaN or infinite step that got in would leave no usable position.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        audio.Update(bad);
        EXPECT_NEAR(theme.Info()->time, 0.25, 1e-9) << bad;
    }
}

TEST_F(AudioMixing, MovedInstancesKeepTheirVoice) {
    EventInstance a = audio.CreateInstance("event:/Test/Loop");
    a.Play();
    EventInstance b = std::move(a);
    EXPECT_FALSE(a.IsValid());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    EXPECT_TRUE(b.IsPlaying());
    EventInstance c = audio.CreateInstance("event:/Test/Shot");
    c = std::move(b);  // releases c's own (stopped) voice, takes b's
    EXPECT_TRUE(c.IsPlaying());
    // One voice is left: the loop. The assignment freed the shot that c held before.
    EXPECT_EQ(audio.Voices().size(), 1u);
}

TEST_F(AudioMixing, EmittersOverlapOneShotsAndRestartLoops) {
    AudioEmitter shots(audio, "event:/Test/Shot");
    shots.SetPosition({3, 0, 0});
    shots.Play();
    audio.Update(0.1);
    shots.Play();
    EXPECT_EQ(audio.Voices().size(), 2u);  // the first keeps playing under the second
    // Moves both overlapping voices, not just the latest one.
    shots.SetPosition({-3, 0, 0});
    for (const VoiceInfo& v : audio.Voices()) EXPECT_EQ(v.position, Vector3(-3, 0, 0));
    EXPECT_TRUE(shots.IsPlaying());
    shots.Stop();
    EXPECT_FALSE(shots.IsPlaying());
    // An update of no length is enough to clear the stopped voices, so the loop below starts from
    // an empty list.
    audio.Update(0.0);
    EXPECT_TRUE(audio.Voices().empty());

    AudioEmitter loop(audio, "event:/Test/Loop");
    loop.Play();
    audio.Update(0.3);
    loop.Play();
    // A loop restarts in its single voice from time 0. Overlapping copies would pile up with every
    // call.
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(audio.Voices()[0].time, 0.0);
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    loop.Play();
    EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(AudioMixing, ClipsDescribedInCodePlayOnTheirBus) {
    engine::EventDescription clip;
    clip.file = dir.Path() / "shot.wav";
    clip.bus = "bus:/SFX/UI";
    clip.volume = 0.5f;
    EventInstance voice = audio.CreateInstance(clip);
    voice.SetVolume(0.5f);
    voice.SetPitch(2.0f);
    voice.Play();
    EXPECT_FLOAT_EQ(voice.Info()->pitch, 2.0f);
    audio.GetBus("bus:/SFX").SetVolume(0.5f);
    // The description's 0.5, the handle's 0.5 and the effects bus at 0.5 multiply to 0.125. The UI
    // bus and the master are still at 1.
    EXPECT_FLOAT_EQ(voice.Info()->gain, 0.5f * 0.5f * 0.5f);
    audio.Update(0.26);
    EXPECT_FALSE(voice.IsPlaying());  // 0.5 s at twice the rate

    // The playback rate stays within 0.25..4; a non-positive pitch counts as 1.
    for (const auto& [pitch, rate] : {std::pair{100.0f, 4.0f}, {0.01f, 0.25f}, {-2.0f, 1.0f}}) {
        voice.SetPitch(pitch);
        voice.Play();
        EXPECT_FLOAT_EQ(voice.Info()->pitch, rate) << pitch;
    }

    // The missing file is reported when the instance is created, before anything tries to play it.
    engine::EventDescription missing = clip;
    missing.file = dir.Path() / "missing.wav";
    EXPECT_THROW((void)audio.CreateInstance(missing), AudioError);
}

// A mono 16-bit PCM WAV whose data chunk holds `data`.
std::string WavWithData(const std::string& data) {
    // Writes a number with its lowest byte first, as WAV headers need: le(22050, 4) gives the
    // bytes 22 56 00 00 in hex.
    const auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
        return out;
    };
    // The header takes 44 bytes, with the data length in the four bytes from offset 40, which is
    // where the cases below overwrite it. The first size is 36 plus the data because it leaves out
    // the eight bytes before it. 44100 is the byte rate, 22050 samples of two bytes.
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
           le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(data.size()), 4) + data;
}

TEST(AudioLoad, ASoundThatDoesNotDecodeFailsNamingBankEventAndFile) {
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // contents of shot.wav; none: no file
        const char* expected;
    } cases[] = {
        {"missing", std::nullopt, "shot.wav: cannot decode the sound file"},
        {"not a wav", "this is not a sound", "shot.wav: cannot decode the sound file"},
        {"empty data chunk", WavWithData(""), "shot.wav: the sound file holds no samples"},
        {"half a sample", WavWithData("\x01"), "shot.wav: the sound file holds no samples"},
        // Four bytes of samples under a data chunk that claims two gigabytes: refused before
        // anything is allocated for it.
        {"a chunk longer than the file",
         WavWithData("\x01\x02\x03\x04").replace(40, 4, std::string("\xff\xff\xff\x7f", 4)),
         "shot.wav: the sound file is damaged: its \"data\" chunk claims 2147483647 bytes and 4 "
         "remain"},
        // The same without its RIFF header: SDL reads such a file too, and would believe it.
        {"chunks without a RIFF header",
         WavWithData("\x01\x02\x03\x04")
             .replace(40, 4, std::string("\xff\xff\xff\x7f", 4))
             .substr(8),
         "shot.wav: cannot decode the sound file (not a WAV file: it does not start with a RIFF "
         "header)"},
    };
    // Each case gets its own folder, so a shot.wav written by one cannot be found by another.
    for (const auto& c : cases) {
        audiotest::TempDir dir;
        std::ofstream(dir.Path() / "bank.json") << audiotest::kBankJson;
        // The other sound is a good one, so the error can come from shot.wav alone.
        audiotest::WriteTone(dir.Path(), "loop.wav", 1.0f);
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the bank is loaded.
        if (c.bytes) std::ofstream(dir.Path() / "shot.wav", std::ios::binary) << *c.bytes;
        const std::string error = testsupport::ErrorOf<AudioError>(
            [&] { AudioSystem audio(engine::SoundBank::Load(dir.Path() / "bank.json")); });
        // Loading is enough to raise the error; no sound has to be played first.
        EXPECT_THAT(error, HasSubstr("bank.json: event \"event:/Test/Shot\": ")) << c.name;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.name;
    }
}

TEST(AudioHandles, OutliveTheirSystemAsInertHandles) {
    audiotest::TempDir dir;
    // Held by pointer so that the system can be destroyed while the handles taken from it are
    // still in scope.
    auto audio = std::make_unique<AudioSystem>(audiotest::MakeTestBank(dir.Path()));
    engine::Bus bus = audio->GetBus("bus:/SFX");
    EventInstance theme = audio->CreateInstance("event:/Test/Loop");
    AudioEmitter emitter(*audio, "event:/Test/Shot");
    theme.Play();
    audio.reset();

    EXPECT_FALSE(bus.IsValid());
    EXPECT_FALSE(theme.IsValid());
    EXPECT_FALSE(theme.IsPlaying());
    // Calls on an orphaned handle do nothing, and reading the volume gives 0, not the value just
    // set. The handles' destructors also run after the system is gone.
    bus.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(bus.Volume(), 0.0f);
    theme.Play();
    theme.SetPosition({1, 1, 1});
    emitter.Play();
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_FALSE(theme.Info().has_value());
}

}  // namespace
