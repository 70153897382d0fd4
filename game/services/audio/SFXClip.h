// A sound for the engine-audio effect player: a sound file, the bus it plays through, and its
// volume and pitch with a random spread drawn at each play.
#pragma once

#include <string>

#include "engine/content/Asset.h"

class SFXClip : public engine::Asset {
public:
    std::string clip;              // sound file under the sound bank's folder ("button.wav")
    std::string mixerGroup;        // bus path ("bus:/SFX/UI"); empty: the master bus
    float volume = 1.0f;           // linear
    float volumeVariation = 0.0f;  // each play adds a uniform value in [-this, this]
    float pitch = 1.0f;            // playback rate factor
    float pitchVariation = 0.0f;   // each play adds a uniform value in [-this, this]

    void Fields(engine::FieldVisitor& v) override;
};
