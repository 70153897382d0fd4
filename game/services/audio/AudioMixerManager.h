// The two volume buses that the sound and music preferences switch. A settings asset: it looks
// its buses up once at start-up (before the preferences, which are initialised last, switch
// them); the static SetSound / SetMusic then set their linear volume, 0 dB on and -80 dB off.
#pragma once

#include <string>

#include "engine/audio/Bus.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"

class AudioMixerManager : public RuntimeScriptableSingleton<AudioMixerManager> {
public:
    static constexpr const char* BusPrefix = "bus:/";
    static constexpr float OnDecibels = 0.0f;
    static constexpr float OffDecibels = -80.0f;  // linear 0.0001: silent, not a hard zero

    std::string musicBusId = "Music";
    std::string sfxBusId = "SFX";

    // Looked up in InitializeSingleton; invalid before.
    engine::Bus musicBus;
    engine::Bus sfxBus;

    // Base step, then the buses "bus:/" + musicBusId and "bus:/" + sfxBusId of the run's audio
    // system (an error naming the path when the bank has no such bus).
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    static void SetSound(bool isOn);  // the effects bus
    static void SetMusic(bool isOn);  // the music bus

    [[nodiscard]] static float DecibelToLinear(float dB);
    [[nodiscard]] static float GetVolumeFromState(bool isOn);  // decibels
};
