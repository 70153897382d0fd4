// The volume buses behind the sound and music preferences, and the preference seam that
// switches them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioError.h"
#include "engine/core/Event.h"
#include "game/services/audio/AudioMixerManager.h"
#include "game/services/audio/AudioSetup.h"
#include "tests/services/AudioTestSupport.h"
#include "tests/support/ErrorCapture.h"

namespace {

using audiotest::AudioFixture;

// Checks that the sound and music switches end up as volumes on the live audio buses. Each fixture
// test first builds the audio system without a device, then registers a manager by hand, because
// the static switches fail until a singleton exists. Results are read back from the audio system,
// not from the manager. The last test stands outside the fixture, since it needs an engine with no
// manager in it.
class MixerManager : public AudioFixture {
protected:
    AudioMixerManager manager;
    void SetUp() override {
        // The base set-up must run first: it creates the audio system in which InitializeSingleton
        // looks up both buses.
        AudioFixture::SetUp();
        manager.SetName("AudioMixerManager");
        manager.InitializeSingleton();
    }
    static float Sfx() { return Audio().GetBus("bus:/SFX").Volume(); }
    static float Music() { return Audio().GetBus("bus:/Music").Volume(); }
};

TEST_F(MixerManager, LooksUpTheMusicAndEffectsBusesByTheirIds) {
    EXPECT_EQ(manager.musicBus.Path(), "bus:/Music");
    EXPECT_EQ(manager.sfxBus.Path(), "bus:/SFX");
    EXPECT_EQ(&AudioMixerManager::Instance(), &manager);
}

TEST_F(MixerManager, SoundAndMusicSwitchOnlyTheirOwnBus) {
    struct Case {
        const char* what;
        void (*set)(bool);
        bool isOn;
        float sfx, music;
    };
    // The rows share one manager and run in order, so each "on" row undoes the "off" row before
    // it. The 1.0 expected for effects under "music off" depends on that.
    const Case cases[] = {
        {"sound off", &AudioMixerManager::SetSound, false, 0.0001f, 1.0f},
        {"sound on", &AudioMixerManager::SetSound, true, 1.0f, 1.0f},
        {"music off", &AudioMixerManager::SetMusic, false, 1.0f, 0.0001f},
        {"music on", &AudioMixerManager::SetMusic, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        c.set(c.isOn);
        EXPECT_FLOAT_EQ(Sfx(), c.sfx) << c.what;
        EXPECT_FLOAT_EQ(Music(), c.music) << c.what;
    }
}

TEST_F(MixerManager, SoundOffAlsoSilencesTheInterfaceBusBelowTheEffects) {
    AudioMixerManager::SetSound(false);
    engine::EventInstance click = Audio().CreateInstance("event:/UI/Button");
    click.Play();
    EXPECT_NEAR(click.Info()->gain, 0.6f * 0.0001f, 1e-9);
    AudioMixerManager::SetSound(true);
    // A zero-second update refreshes the gain of the voice already playing without moving its
    // playback time.
    Audio().Update(0.0);
    EXPECT_FLOAT_EQ(click.Info()->gain, 0.6f);
}

TEST_F(MixerManager, DecibelsConvertToLinearVolume) {
    EXPECT_FLOAT_EQ(AudioMixerManager::GetVolumeFromState(true), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixerManager::GetVolumeFromState(false), -80.0f);
    // Linear volume is 10^(dB/20): -20 dB gives 10^-1 = 0.1 and -80 dB gives 0.0001, so "off" is
    // very quiet, not zero. +20 dB gives 10, so there is no cap at 1.
    const std::pair<float, float> cases[] = {{0, 1}, {-80, 0.0001f}, {-20, 0.1f}, {20, 10}};
    for (const auto& [dB, linear] : cases) {
        EXPECT_FLOAT_EQ(AudioMixerManager::DecibelToLinear(dB), linear) << dB << " dB";
    }
}

TEST_F(MixerManager, PreferenceEventsDriveTheBuses) {
    engine::Event<bool> soundChanged, musicChanged;
    ConnectAudioPreferences(soundChanged, musicChanged);
    soundChanged.Invoke(false);
    EXPECT_FLOAT_EQ(Sfx(), 0.0001f);
    EXPECT_FLOAT_EQ(Music(), 1.0f);
    // Music goes off while sound is still off, so crossed connections would show in the next two
    // checks.
    musicChanged.Invoke(false);
    soundChanged.Invoke(true);
    EXPECT_FLOAT_EQ(Sfx(), 1.0f);
    EXPECT_FLOAT_EQ(Music(), 0.0001f);
}

TEST(MixerManagerErrors, SwitchingBeforeStartUpOrWithAnUnknownBusFails) {
    engine::Engine engine;
    engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
    EXPECT_EQ(testsupport::ErrorOf([] { AudioMixerManager::SetSound(false); }),
              "AudioMixerManager not initialized.");
    AudioMixerManager manager;
    // The id is stored without its prefix; the lookup adds "bus:/", which is why the error names
    // "bus:/Effects".
    manager.sfxBusId = "Effects";
    EXPECT_THAT(testsupport::ErrorOf<engine::AudioError>([&] { manager.InitializeSingleton(); }),
                testing::HasSubstr("bus:/Effects"))
        << "no error for an unknown bus";
}

}  // namespace
