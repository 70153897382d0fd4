// A mixing bus by path ("bus:/", "bus:/Music", "bus:/SFX"): a linear volume that scales every
// voice routed through it and through the buses nested below it. A cheap value handle; it reads
// as invalid (and ignores calls) once its audio system is gone.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class Bus {
public:
    Bus() = default;

    [[nodiscard]] bool IsValid() const { return !mixer_.expired(); }
    [[nodiscard]] std::string Path() const;

    // Linear volume, kept as set (0 silences, 1 is unchanged; the sound-off value 0.0001 is
    // -80 dB). Negative or NaN volumes mix as silence.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const;
    // This bus's volume times every parent's up to the master bus.
    [[nodiscard]] float EffectiveVolume() const;

private:
    friend class AudioSystem;
    Bus(std::weak_ptr<AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}

    std::weak_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

}  // namespace engine
