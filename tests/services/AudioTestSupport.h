// Shared set-up of the sound service tests: a running engine over the game's own content with
// the audio system made without a device, and small readers of what the mixer holds.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "tests/support/ErrorCapture.h"

namespace audiotest {

class AudioFixture : public testing::Test {
protected:
    engine::Engine engine;
    testsupport::CapturedLog log;

    void SetUp() override {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        engine::SetUpAudio(engine, false);
    }

    static engine::AudioSystem& Audio() { return engine::AudioService::Get(); }

    // Live voices of one bank event, or (for an event path ending in ".wav") of one sound file
    // played without an event.
    static std::vector<engine::VoiceInfo> VoicesOf(const std::string& eventOrFile) {
        std::vector<engine::VoiceInfo> out;
        for (const auto& v : Audio().Voices()) {
            const bool file = eventOrFile.ends_with(".wav");
            if (file ? (v.eventPath.empty() && v.file.ends_with("/" + eventOrFile))
                     : v.eventPath == eventOrFile) {
                out.push_back(v);
            }
        }
        return out;
    }
};

}  // namespace audiotest
