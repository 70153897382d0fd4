// The device output through SDL_mixer, run on SDL's "disk" audio driver (it writes the mixed
// output to a file) so the test needs no sound card; and the fallback when no device opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "tests/audio/AudioTestBank.h"

namespace {

using engine::AudioOutputMode;
using engine::AudioSettings;
using engine::AudioSystem;
using engine::EventInstance;

TEST(AudioDevice, FallsBackToNoDeviceWithOneLogLine) {
    audiotest::TempDir dir;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    AudioSettings settings;
    settings.output = AudioOutputMode::Device;
    settings.log = [&](const std::string& line) { lines.push_back(line); };
    AudioSystem audio(audiotest::MakeTestBank(dir.Path()), settings);

    EXPECT_FALSE(audio.HasDevice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("running without sound"));
    // The mixing logic still runs.
    audio.PlayOneShot("event:/Test/Click");
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_TRUE(audio.Voices()[0].playing);
    EXPECT_EQ(audio.Voices()[0].channel, -1);
}

TEST(AudioDevice, PlaysVoicesOnGrowingChannelsIntoTheDevice) {
    audiotest::TempDir dir;
    const std::filesystem::path capture = dir.Path() / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // real-time pacing keeps the capture small
    {
        AudioSettings settings;
        settings.output = AudioOutputMode::Device;
        settings.initialChannels = 4;
        AudioSystem audio(audiotest::MakeTestBank(dir.Path()), settings);
        ASSERT_TRUE(audio.HasDevice());
        EXPECT_EQ(audio.ChannelCount(), 4);

        // A second system cannot share the one device: it runs without one.
        std::vector<std::string> lines;
        AudioSettings second = settings;
        second.log = [&](const std::string& line) { lines.push_back(line); };
        AudioSystem other(audiotest::MakeTestBank(dir.Path()), second);
        EXPECT_FALSE(other.HasDevice());
        EXPECT_EQ(lines.size(), 1u);

        EventInstance theme = audio.CreateInstance("event:/Test/Loop");
        theme.Play();
        for (int i = 0; i < 9; ++i) audio.PlayOneShot("event:/Test/Click");
        EXPECT_GE(audio.ChannelCount(), 10);  // doubled from 4 as channels filled up
        std::set<int> channels;
        for (const engine::VoiceInfo& v : audio.Voices()) {
            EXPECT_GE(v.channel, 0);
            channels.insert(v.channel);
        }
        EXPECT_EQ(channels.size(), 10u);

        // Channels stop growing at 256: further voices play on silently.
        for (int i = 0; i < 300; ++i) audio.PlayOneShot("event:/Test/Click");
        EXPECT_EQ(audio.ChannelCount(), 256);
        const std::vector<engine::VoiceInfo> voices = audio.Voices();
        EXPECT_EQ(voices.size(), 310u);
        EXPECT_EQ(std::count_if(voices.begin(), voices.end(),
                                [](const engine::VoiceInfo& v) { return v.channel < 0; }),
                  310 - 256);

        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.Update(0.3);
        theme.Stop();
        EXPECT_FALSE(theme.IsPlaying());
    }
    // The capture holds 16-bit samples; the tones (peak 0.5) must have reached it.
    std::ifstream in(capture, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 8000);
}

// The window run opens the device after its first frame: what already plays (the theme) moves
// onto it, and a voice that ended before does not come back.
TEST(AudioDevice, ADeviceOpenedLaterTakesOverThePlayingVoices) {
    audiotest::TempDir dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.Path() / "mixed.raw").c_str(), 1);
    AudioSystem audio(audiotest::MakeTestBank(dir.Path()));
    ASSERT_FALSE(audio.HasDevice());
    EventInstance theme = audio.CreateInstance("event:/Test/Loop");
    theme.Play();
    EventInstance stopped = audio.CreateInstance("event:/Test/Click");
    stopped.Play();
    stopped.Stop();

    AudioSettings settings;
    settings.output = AudioOutputMode::Device;
    audio.OpenDevice(settings);
    ASSERT_TRUE(audio.HasDevice());
    int onDevice = 0;
    for (const engine::VoiceInfo& v : audio.Voices()) {
        if (v.playing) {
            EXPECT_GE(v.channel, 0);
            ++onDevice;
        } else {
            EXPECT_EQ(v.channel, -1);
        }
    }
    EXPECT_EQ(onDevice, 1);
    audio.OpenDevice(settings);  // a second call keeps the device it has
    EXPECT_TRUE(audio.HasDevice());
    theme.Stop();
}

// The window run opens it in the background: frames go on meanwhile, and an update after the
// device is open moves what plays onto it. A system that ends while its device is still opening
// leaves the device free for the next one.
TEST(AudioDevice, ADeviceOpenedInTheBackgroundTakesOverAtAnUpdate) {
    audiotest::TempDir dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.Path() / "mixed.raw").c_str(), 1);
    AudioSettings settings;
    settings.output = AudioOutputMode::Device;
    {
        AudioSystem gone(audiotest::MakeTestBank(dir.Path()));
        gone.OpenDeviceInBackground(settings);
        EXPECT_TRUE(gone.OpeningDevice());
    }
    AudioSystem audio(audiotest::MakeTestBank(dir.Path()));
    EventInstance theme = audio.CreateInstance("event:/Test/Loop");
    theme.Play();
    audio.OpenDeviceInBackground(settings);
    ASSERT_TRUE(audio.OpeningDevice());
    EXPECT_FALSE(audio.HasDevice());
    audio.OpenDevice(settings);  // no second device while one is opening
    EXPECT_FALSE(audio.HasDevice());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.OpeningDevice() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        audio.Update(0.001);
    }
    ASSERT_TRUE(audio.HasDevice());
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_GE(audio.Voices()[0].channel, 0) << "the playing theme moved onto the device";
    theme.Stop();
}

TEST(AudioDevice, ABackgroundOpenWithoutADriverFallsBackWithOneLogLine) {
    audiotest::TempDir dir;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    AudioSettings settings;
    settings.output = AudioOutputMode::Device;
    settings.log = [&](const std::string& line) { lines.push_back(line); };
    AudioSystem audio(audiotest::MakeTestBank(dir.Path()));
    audio.OpenDeviceInBackground(settings);
    for (int i = 0; i < 3; ++i) audio.Update(0.01);
    EXPECT_FALSE(audio.OpeningDevice());
    EXPECT_FALSE(audio.HasDevice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("running without sound"));
}

}  // namespace
