// Building blocks of the sound synthesiser: oscillators, envelopes, a seeded noise source and
// simple filters. Everything is deterministic (no clock, no global random state), so the same
// recipe always renders the same samples and the generated files can be checked in and compared.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sfxsynth {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Seeded white noise in [-1, 1] (xorshift32); each sound owns its generator.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483647.5f - 1.0f;
    }

private:
    uint32_t _state;
};

// Phase accumulator: frequency may change every sample (pitch sweeps, vibrato, FM).
class Phase {
public:
    // Advances by one sample at `hz` and returns the phase before the step, in cycles [0, 1).
    float Step(float hz, float sampleRate) {
        const float p = _phase;
        _phase += hz / sampleRate;
        _phase -= std::floor(_phase);
        return p;
    }

private:
    float _phase = 0.0f;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

// Polynomial band-limited step correction, keeps square and saw waves from aliasing harshly at
// 22 kHz.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of `wave` at phase `p` (cycles); `dt` is the phase step (hz / rate) for band-limiting.
inline float Oscillator(Wave wave, float p, float dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f - PolyBlep(p, dt);
        case Wave::Square:
        case Wave::Pulse25: {
            const float width = wave == Wave::Square ? 0.5f : 0.25f;
            float v = p < width ? 1.0f : -1.0f;
            v += PolyBlep(p, dt);
            float q = p - width;
            if (q < 0.0f) q += 1.0f;
            v -= PolyBlep(q, dt);
            return v;
        }
    }
    return 0.0f;
}

// Attack-decay-sustain-release envelope of a note held for `hold` seconds.
struct Adsr {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds
    float sustain = 0.7f;   // level 0..1
    float release = 0.1f;   // seconds after the hold ends

    [[nodiscard]] float At(float t, float hold) const {
        if (t < 0.0f) return 0.0f;
        auto held = [&](float u) {
            if (u < attack) return u / attack;
            u -= attack;
            if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
            return sustain;
        };
        if (t < hold) return held(t);
        const float r = (t - hold) / release;
        return r >= 1.0f ? 0.0f : held(hold) * (1.0f - r);
    }
};

// Percussive envelope: linear attack, then exponential decay with time constant `tau` seconds.
inline float Percussive(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Linear interpolation of a sweep from `a` to `b` over `duration` seconds, exponential in
// frequency (equal pitch steps per second), held at `b` afterwards.
inline float ExpSweep(float a, float b, float t, float duration) {
    const float u = std::clamp(t / duration, 0.0f, 1.0f);
    return a * std::pow(b / a, u);
}

// Chamberlin state-variable filter: low-pass, band-pass and high-pass outputs of one input.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    // `cutoff` in Hz (kept below a sixth of the rate for stability), `q` resonance >= 0.5.
    Out Process(float in, float cutoff, float q, float sampleRate) {
        const float f = 2.0f * std::sin(std::numbers::pi_v<float> *
                                        std::min(cutoff, sampleRate / 6.0f) / sampleRate);
        const float damp = 1.0f / q;
        _low += f * _band;
        const float high = in - _low - damp * _band;
        _band += f * high;
        return {_low, _band, high};
    }

private:
    float _low = 0.0f, _band = 0.0f;
};

// One-pole low-pass (smooths noise into rumbles, softens square leads).
class OnePole {
public:
    float Process(float in, float cutoff, float sampleRate) {
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / sampleRate);
        _y += a * (in - _y);
        return _y;
    }

private:
    float _y = 0.0f;
};

// Soft saturation that keeps peaks below 1 (used on growls and impacts for grit).
inline float SoftClip(float x) {
    return std::tanh(x);
}

}  // namespace sfxsynth
