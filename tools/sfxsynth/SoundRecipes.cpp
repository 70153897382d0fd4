// Recipes of the game's sound effects. Each builds its sound from a few layers (a tone with a
// pitch sweep, FM bells, filtered noise), each layer with its own envelope, then scales the
// result to a common peak so that effects sit at similar loudness.
#include "tools/sfxsynth/SoundRecipes.h"

#include <array>
#include <cmath>
#include <utility>

#include "tools/sfxsynth/Dsp.h"

namespace sfxsynth {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kEffectPeak = 0.89f;  // -1 dBFS: loud, with headroom against rounding

using Curve = std::function<float(float)>;

Curve Constant(float v) {
    return [v](float) { return v; };
}
Curve Sweep(float from, float to, float seconds) {
    return [=](float t) { return ExpSweep(from, to, t, seconds); };
}
Curve Perc(float attack, float tau) {
    return [=](float t) { return Percussive(t, attack, tau); };
}
Curve Held(Adsr adsr, float hold) {
    return [=](float t) { return adsr.At(t, hold); };
}

// A tone whose frequency and level follow curves of the time since the tone started.
Curve Tone(Wave wave, Curve hz, Curve level) {
    return [=, phase = Phase()](float t) mutable {
        const float f = hz(t);
        const float p = phase.Step(f, kRate);
        return level(t) * Oscillator(wave, p, f / kRate);
    };
}

// Two-operator FM: a sine carrier at hz(t) modulated by a sine at ratio x hz(t) with the given
// modulation index curve. Non-integer ratios give bell and metal timbres.
Curve Fm(Curve hz, float ratio, Curve index, Curve level) {
    return [=, carrier = Phase(), modulator = Phase()](float t) mutable {
        const float f = hz(t);
        const float pm = modulator.Step(f * ratio, kRate);
        const float pc = carrier.Step(f, kRate);
        return level(t) * std::sin(kTwoPi * pc + index(t) * std::sin(kTwoPi * pm));
    };
}

enum class Band { Low, Pass, High };

// Seeded noise through a state-variable filter whose cutoff follows a curve.
Curve FilteredNoise(uint32_t seed, Band band, Curve cutoff, float q, Curve level) {
    return [=, noise = Noise(seed), filter = Svf()](float t) mutable {
        const Svf::Out o = filter.Process(noise.Next(), cutoff(t), q, kRate);
        const float v = band == Band::Low ? o.low : band == Band::Pass ? o.band : o.high;
        return level(t) * v;
    };
}

// Any voice through a resonant low-pass whose cutoff follows a curve.
Curve LowPassed(Curve voice, Curve cutoff, float q) {
    return [=, filter = Svf()](float t) mutable {
        return filter.Process(voice(t), cutoff(t), q, kRate).low;
    };
}

// Adds `level` x voice into the signal starting at `start` seconds for `seconds`.
void Add(Signal& s, float start, float seconds, float level, Curve voice) {
    s.Render(start, seconds, level, voice);
}

// Feedback echo, a cheap sense of space for the portal and the fanfare.
void Echo(Signal& s, float delaySeconds, float feedback) {
    const size_t d = static_cast<size_t>(delaySeconds * s.Rate());
    for (size_t i = d; i < s.Size(); ++i) s[i] += feedback * s[i - d];
}

void SoftClipAll(Signal& s, float drive) {
    for (size_t i = 0; i < s.Size(); ++i) s[i] = SoftClip(drive * s[i]);
}

Signal Finish(Signal s, float fadeOut = 0.02f) {
    s.NormalizeTo(kEffectPeak);
    s.FadeEdges(0.001f, fadeOut);
    return s;
}

Signal BallRelease() {
    Signal s(0.32f);
    // An upward whoosh of air and a bright pluck as the ball leaves the hand.
    Add(s, 0.0f, 0.3f, 0.3f,
        FilteredNoise(11, Band::Pass, Sweep(700, 3400, 0.22f), 2.5f, Perc(0.025f, 0.07f)));
    Add(s, 0.0f, 0.2f, 0.7f, Tone(Wave::Triangle, Sweep(380, 980, 0.09f), Perc(0.002f, 0.05f)));
    Add(s, 0.0f, 0.2f, 0.2f, Tone(Wave::Sine, Sweep(760, 1960, 0.09f), Perc(0.002f, 0.03f)));
    return Finish(s);
}

Signal BallReceive() {
    Signal s(0.26f);
    // A soft downward thump: the ball landing in the hands.
    Add(s, 0.0f, 0.25f, 1.0f, Tone(Wave::Sine, Sweep(300, 110, 0.07f), Perc(0.001f, 0.055f)));
    Add(s, 0.0f, 0.12f, 0.35f, Tone(Wave::Triangle, Sweep(620, 500, 0.05f), Perc(0.001f, 0.025f)));
    Add(s, 0.0f, 0.03f, 0.35f,
        FilteredNoise(12, Band::High, Constant(2500), 0.8f, Perc(0.0005f, 0.004f)));
    return Finish(s);
}

Signal SuperShot() {
    Signal s(0.95f);
    // A charged zap: two detuned saws sweeping up through a resonant filter, a sub boom and a
    // crack of noise at the start, and a shimmer an octave above.
    const Adsr zapEnv{0.004f, 0.2f, 0.45f, 0.45f};
    for (float detune : {1.0f, 1.012f}) {
        Add(s, 0.0f, 0.85f, 0.35f,
            LowPassed(
                Tone(Wave::Saw, Sweep(170 * detune, 1250 * detune, 0.32f), Held(zapEnv, 0.35f)),
                Sweep(700, 3600, 0.3f), 3.0f));
    }
    Add(s, 0.0f, 0.6f, 0.9f, Tone(Wave::Sine, Sweep(130, 42, 0.3f), Perc(0.002f, 0.16f)));
    Add(s, 0.0f, 0.1f, 0.5f,
        FilteredNoise(13, Band::High, Constant(3000), 0.7f, Perc(0.0005f, 0.03f)));
    Add(s, 0.05f, 0.8f, 0.18f, Tone(Wave::Sine, Sweep(1400, 2500, 0.3f), [](float t) {
            return Percussive(t, 0.05f, 0.25f) * (0.6f + 0.4f * std::sin(kTwoPi * 18.0f * t));
        }));
    SoftClipAll(s, 1.6f);
    return Finish(s, 0.05f);
}

Signal MonsterLeap() {
    Signal s(0.7f);
    // A rising, rough growl with a rush of air: the monster throws itself forward. The growl
    // is a saw through a resonant "vowel" filter (audible on small speakers) over an FM body.
    const Adsr growlEnv{0.03f, 0.2f, 0.65f, 0.25f};
    const Curve rough = [growlEnv](float t) {
        return growlEnv.At(t, 0.38f) * (0.6f + 0.4f * std::sin(kTwoPi * 28.0f * t));
    };
    Add(s, 0.0f, 0.65f, 0.7f,
        LowPassed(Tone(Wave::Saw, Sweep(90, 185, 0.42f), rough), Sweep(500, 1500, 0.4f), 3.0f));
    Add(s, 0.0f, 0.65f, 0.45f,
        Fm(
            Sweep(68, 150, 0.42f), 0.5f,
            [](float t) { return 3.2f - 2.0f * std::min(t / 0.5f, 1.0f); }, Held(growlEnv, 0.38f)));
    Add(s, 0.0f, 0.65f, 0.3f,
        FilteredNoise(21, Band::Pass, Sweep(350, 1900, 0.45f), 1.5f,
                      [](float t) { return t < 0.6f ? std::sin(3.14159f * t / 0.6f) : 0.0f; }));
    SoftClipAll(s, 1.5f);
    return Finish(s, 0.06f);
}

Signal MonsterKill() {
    Signal s(0.85f);
    // Two quick bites, then a falling, gritty groan.
    for (float bite : {0.0f, 0.13f}) {
        Add(s, bite, 0.12f, 0.9f,
            FilteredNoise(31 + static_cast<uint32_t>(bite * 100), Band::Low, Constant(1600), 1.2f,
                          Perc(0.001f, 0.028f)));
        Add(s, bite, 0.2f, 0.9f, Tone(Wave::Sine, Sweep(190, 55, 0.1f), Perc(0.001f, 0.07f)));
    }
    const Adsr groanEnv{0.02f, 0.3f, 0.5f, 0.25f};
    Add(s, 0.2f, 0.65f, 0.6f,
        LowPassed(Tone(Wave::Saw, Sweep(210, 52, 0.55f), Held(groanEnv, 0.4f)), Constant(1100),
                  1.6f));
    SoftClipAll(s, 2.0f);
    return Finish(s, 0.08f);
}

Signal Coin() {
    Signal s(0.42f);
    // The classic two-note chime: a short B5, then a ringing E6.
    Add(s, 0.0f, 0.07f, 0.5f, Tone(Wave::Pulse25, Constant(987.77f), Constant(1.0f)));
    Add(s, 0.07f, 0.35f, 0.5f, Tone(Wave::Pulse25, Constant(1318.51f), Perc(0.001f, 0.11f)));
    Add(s, 0.07f, 0.35f, 0.3f, Tone(Wave::Sine, Constant(2637.02f), Perc(0.001f, 0.06f)));
    return Finish(s, 0.03f);
}

Signal Key() {
    Signal s(0.65f);
    // A metallic jingle: three FM bell notes rising (E6, A6, C#7).
    const std::array<float, 3> notes{1318.51f, 1760.0f, 2217.46f};
    for (size_t i = 0; i < notes.size(); ++i) {
        Add(s, 0.07f * i, 0.5f, 0.5f,
            Fm(
                Constant(notes[i]), 3.5f, [](float t) { return 1.8f * std::exp(-t / 0.08f); },
                Perc(0.001f, 0.14f)));
    }
    return Finish(s, 0.05f);
}

Signal PowerUp() {
    Signal s(0.8f);
    // A fast major arpeggio climbing two octaves over a rising sine.
    const std::array<float, 6> notes{72, 76, 79, 84, 88, 91};
    for (size_t i = 0; i < notes.size(); ++i) {
        const float hz = MidiToHz(notes[i]);
        const float level = i + 1 == notes.size() ? 1.0f : 0.8f;
        const Adsr env{0.003f, 0.05f, 0.6f, i + 1 == notes.size() ? 0.3f : 0.06f};
        Add(s, 0.065f * i, 0.45f, 0.35f * level,
            LowPassed(Tone(
                          Wave::Pulse25,
                          [hz](float t) { return hz * (1.0f + 0.01f * std::sin(kTwoPi * 7 * t)); },
                          Held(env, 0.06f)),
                      Constant(4200), 0.9f));
    }
    Add(s, 0.0f, 0.55f, 0.3f,
        Tone(Wave::Sine, Sweep(300, 1300, 0.45f), Held({0.02f, 0.1f, 0.8f, 0.1f}, 0.4f)));
    return Finish(s, 0.08f);
}

Signal Portal() {
    Signal s(1.3f);
    // A warbling, rising chorus of detuned sines with a shimmer of noise and an echo.
    const Adsr env{0.15f, 0.3f, 0.7f, 0.35f};
    for (float detune : {1.0f, 1.007f, 0.993f, 2.0f}) {
        const float level = detune == 2.0f ? 0.25f : 0.4f;
        Add(s, 0.0f, 1.0f, level,
            Tone(
                Wave::Sine,
                [detune](float t) {
                    return detune * ExpSweep(260, 820, t, 0.7f) *
                           (1.0f + 0.05f * std::sin(kTwoPi * 7.0f * t));
                },
                Held(env, 0.6f)));
    }
    Add(s, 0.0f, 1.0f, 0.25f,
        FilteredNoise(41, Band::Pass, Sweep(1500, 5000, 0.8f), 4.0f, Held(env, 0.6f)));
    Echo(s, 0.11f, 0.35f);
    return Finish(s, 0.12f);
}

Signal ChestOpen() {
    Signal s(1.2f);
    // A wooden creak, the lid's thunk, then a sparkle of bells rising out of the chest.
    Add(s, 0.0f, 0.34f, 0.5f,
        LowPassed(Tone(Wave::Saw, Sweep(95, 150, 0.32f),
                       [](float t) {
                           const float flutter = 0.5f + 0.5f * std::sin(kTwoPi * 22.0f * t);
                           return flutter * std::min(1.0f, t / 0.03f) * (t < 0.3f ? 1.0f : 0.0f);
                       }),
                  Constant(900), 2.0f));
    Add(s, 0.33f, 0.3f, 0.9f, Tone(Wave::Sine, Sweep(160, 65, 0.08f), Perc(0.001f, 0.06f)));
    Add(s, 0.33f, 0.05f, 0.4f,
        FilteredNoise(51, Band::Low, Constant(1800), 1.0f, Perc(0.0005f, 0.01f)));
    const std::array<float, 5> notes{84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (size_t i = 0; i < notes.size(); ++i) {
        Add(s, 0.42f + 0.07f * i, 0.7f, 0.3f,
            Fm(
                Constant(MidiToHz(notes[i]) * 0.5f), 2.0f,
                [](float t) { return 1.2f * std::exp(-t / 0.1f); }, Perc(0.001f, 0.2f)));
    }
    Echo(s, 0.09f, 0.25f);
    return Finish(s, 0.1f);
}

Signal Popup() {
    Signal s(0.2f);
    // A bubbly rising "bloop" for a panel opening.
    Add(s, 0.0f, 0.2f, 1.0f, Tone(Wave::Sine, Sweep(360, 980, 0.07f), Perc(0.003f, 0.05f)));
    Add(s, 0.0f, 0.12f, 0.2f, Tone(Wave::Sine, Sweep(720, 1960, 0.07f), Perc(0.003f, 0.03f)));
    return Finish(s, 0.03f);
}

Signal Button() {
    Signal s(0.08f);
    // A tight, dry click.
    Add(s, 0.0f, 0.08f, 1.0f, Tone(Wave::Sine, Sweep(1500, 950, 0.02f), Perc(0.0005f, 0.012f)));
    Add(s, 0.0f, 0.01f, 0.5f,
        FilteredNoise(61, Band::High, Constant(3500), 0.7f, Perc(0.0002f, 0.0025f)));
    return Finish(s, 0.01f);
}

// A brass-like note: a saw and a quieter square an octave up, through a low-pass that opens with
// the note's envelope.
Curve Brass(float hz, Adsr env, float hold, float vibrato) {
    return LowPassed(
        [=, saw = Phase(), square = Phase()](float t) mutable {
            const float wobble =
                1.0f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.2f);
            const float f = hz * wobble;
            const float a = Oscillator(Wave::Saw, saw.Step(f, kRate), f / kRate);
            const float b = Oscillator(Wave::Square, square.Step(2 * f, kRate), 2 * f / kRate);
            return env.At(t, hold) * (0.75f * a + 0.2f * b);
        },
        [=](float t) { return 600.0f + 3200.0f * env.At(t, hold); }, 1.1f);
}

Signal Win() {
    Signal s(2.6f);
    // A short fanfare: rising C-major run, a bright top note, then a held chord with a cymbal.
    struct Note {
        float start, length, midi;
    };
    const std::array<Note, 6> run{{{0.0f, 0.1f, 72},
                                   {0.11f, 0.1f, 76},
                                   {0.22f, 0.1f, 79},
                                   {0.33f, 0.3f, 84},
                                   {0.66f, 0.1f, 81},
                                   {0.77f, 0.1f, 84}}};
    const Adsr noteEnv{0.01f, 0.08f, 0.7f, 0.06f};
    for (const Note& n : run) {
        Add(s, n.start, n.length + 0.1f, 0.5f, Brass(MidiToHz(n.midi), noteEnv, n.length, 0.0f));
    }
    const Adsr chordEnv{0.02f, 0.3f, 0.6f, 0.5f};
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Add(s, 0.9f, 1.6f, 0.3f, Brass(MidiToHz(midi), chordEnv, 1.0f, 0.006f));
    }
    Add(s, 0.9f, 1.5f, 0.1f,
        FilteredNoise(71, Band::Pass, Constant(3600), 0.8f, Perc(0.002f, 0.25f)));
    Add(s, 0.9f, 0.4f, 0.6f, Tone(Wave::Sine, Sweep(120, 50, 0.15f), Perc(0.002f, 0.1f)));
    Echo(s, 0.14f, 0.25f);
    return Finish(s, 0.2f);
}

Signal Lose() {
    Signal s(2.5f);
    // "Wah, wah, wah, waaah": four falling notes, each with a wah filter, the last one long,
    // wobbling and drooping.
    const std::array<float, 4> notes{67, 66, 65, 64};  // G4 F#4 F4 E4
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const float hold = last ? 1.0f : 0.3f;
        const Adsr env{0.03f, 0.1f, 0.8f, last ? 0.4f : 0.08f};
        const float hz = MidiToHz(notes[i]) * 0.5f;
        Curve voice = [=, saw = Phase()](float t) mutable {
            float f = hz;
            if (last)
                f *= (1.0f + 0.03f * std::sin(kTwoPi * 5.0f * t)) * ExpSweep(1.0f, 0.94f, t, 1.3f);
            return env.At(t, hold) * Oscillator(Wave::Saw, saw.Step(f, kRate), f / kRate);
        };
        const float span = hold;
        Add(s, 0.4f * i, hold + 0.45f, 0.7f,
            LowPassed(
                voice,
                [span](float t) {
                    const float u = std::clamp(t / span, 0.0f, 1.0f);
                    return 300.0f + 1400.0f * std::sin(3.14159f * std::sqrt(u));
                },
                2.2f));
    }
    return Finish(s, 0.2f);
}

Signal Emoji() {
    Signal s(0.26f);
    // Two cute chirps, the second higher.
    Add(s, 0.0f, 0.12f, 0.8f, Tone(Wave::Sine, Sweep(900, 1500, 0.06f), Perc(0.002f, 0.04f)));
    Add(s, 0.09f, 0.16f, 0.8f, Tone(Wave::Sine, Sweep(1200, 1950, 0.06f), Perc(0.002f, 0.05f)));
    Add(s, 0.09f, 0.12f, 0.15f,
        Tone(Wave::Triangle, Sweep(2400, 3900, 0.06f), Perc(0.002f, 0.03f)));
    return Finish(s, 0.03f);
}

Signal KeyFlight() {
    Signal s(0.75f);
    // A rising whoosh dotted with high sparkles: a key flying to its counter.
    Add(s, 0.0f, 0.7f, 0.25f,
        FilteredNoise(81, Band::Pass, Sweep(800, 5000, 0.6f), 3.0f,
                      [](float t) { return t < 0.65f ? std::sin(3.14159f * t / 0.65f) : 0.0f; }));
    Noise pick(82);
    for (int i = 0; i < 9; ++i) {
        const float hz = 2200.0f + 1600.0f * (0.5f + 0.5f * pick.Next());
        Add(s, 0.05f + 0.065f * i, 0.12f, 0.35f,
            Tone(Wave::Sine, Constant(hz), Perc(0.001f, 0.025f)));
    }
    return Finish(s, 0.05f);
}

Signal CountdownTick() {
    Signal s(0.1f);
    // A woodblock tick: two damped partials and a click.
    Add(s, 0.0f, 0.1f, 0.8f, Tone(Wave::Sine, Constant(1760), Perc(0.0005f, 0.014f)));
    Add(s, 0.0f, 0.1f, 0.5f, Tone(Wave::Sine, Constant(1100), Perc(0.0005f, 0.02f)));
    Add(s, 0.0f, 0.01f, 0.3f,
        FilteredNoise(91, Band::Pass, Constant(2500), 1.5f, Perc(0.0002f, 0.003f)));
    return Finish(s, 0.01f);
}

Signal PowerShotCharge() {
    // A steady, pulsing hum to loop while a shot charges. Every frequency is a whole number of
    // cycles in the one-second loop, so the loop point is seamless without a fold.
    Signal s(1.0f);
    Add(s, 0.0f, 1.0f, 0.45f, Tone(Wave::Triangle, Constant(220), [](float t) {
            return 0.7f + 0.3f * std::sin(kTwoPi * 8.0f * t);
        }));
    Add(s, 0.0f, 1.0f, 0.25f, Tone(Wave::Sine, Constant(330), [](float t) {
            return 0.6f + 0.4f * std::sin(kTwoPi * 8.0f * t + 1.0f);
        }));
    Add(s, 0.0f, 1.0f, 0.12f, Tone(Wave::Sine, Constant(880), [](float t) {
            return 0.5f + 0.5f * std::sin(kTwoPi * 4.0f * t);
        }));
    s.NormalizeTo(0.7f);
    return s;
}

Signal HouseOpen() {
    Signal s(0.75f);
    // The monster's house bursts open: a low boom, a crack of wood and flying splinters.
    Add(s, 0.0f, 0.7f, 1.0f, Tone(Wave::Sine, Sweep(110, 38, 0.35f), Perc(0.002f, 0.22f)));
    Add(s, 0.0f, 0.25f, 0.8f,
        FilteredNoise(101, Band::Low, Sweep(2600, 500, 0.2f), 1.4f, Perc(0.001f, 0.06f)));
    Noise pick(102);
    for (int i = 0; i < 7; ++i) {
        const float at = 0.04f + 0.06f * i + 0.02f * pick.Next();
        const float hz = 900.0f + 500.0f * pick.Next();
        Add(s, at, 0.08f, 0.45f - 0.04f * i,
            FilteredNoise(103 + i, Band::Pass, Constant(hz), 3.0f, Perc(0.0005f, 0.015f)));
        Add(s, at, 0.06f, 0.2f, Tone(Wave::Triangle, Constant(hz * 0.5f), Perc(0.0005f, 0.012f)));
    }
    SoftClipAll(s, 1.4f);
    return Finish(s, 0.1f);
}

Signal SkinUnlocked() {
    Signal s(1.6f);
    // A magical reveal: a fast rising glissando of bells landing on a bright, sparkling chord.
    for (int i = 0; i < 10; ++i) {
        const float midi = 72.0f + std::array<float, 10>{0, 2, 4, 7, 9, 12, 14, 16, 19, 21}[i];
        Add(s, 0.035f * i, 0.4f, 0.22f,
            Fm(
                Constant(MidiToHz(midi)), 2.0f, [](float t) { return 1.0f * std::exp(-t / 0.05f); },
                Perc(0.001f, 0.12f)));
    }
    const Adsr chordEnv{0.01f, 0.3f, 0.5f, 0.6f};
    for (float midi : {84.0f, 88.0f, 91.0f, 96.0f}) {
        Add(s, 0.36f, 1.2f, 0.18f,
            Tone(
                Wave::Triangle,
                [hz = MidiToHz(midi)](float t) {
                    return hz * (1.0f + 0.004f * std::sin(kTwoPi * 6.0f * t));
                },
                Held(chordEnv, 0.5f)));
    }
    Noise pick(111);
    for (int i = 0; i < 12; ++i) {
        const float hz = 2500.0f + 1500.0f * (0.5f + 0.5f * pick.Next());
        Add(s, 0.4f + 0.07f * i, 0.1f, 0.12f, Tone(Wave::Sine, Constant(hz), Perc(0.001f, 0.02f)));
    }
    Echo(s, 0.12f, 0.3f);
    return Finish(s, 0.15f);
}

Signal RaysLoop() {
    // A shimmering pad to loop behind a reveal screen. Every frequency and tremolo rate is a
    // whole number of cycles in the two-second loop, so the seam is exact.
    Signal s(2.0f);
    const std::array<std::pair<float, float>, 5> voices{
        {{262, 1.0f}, {330, 1.5f}, {392, 2.0f}, {524, 0.5f}, {660, 1.0f}}};
    for (size_t i = 0; i < voices.size(); ++i) {
        const auto [hz, rate] = voices[i];
        const float phase = 1.3f * i;
        Add(s, 0.0f, 2.0f, 0.2f, Tone(Wave::Sine, Constant(hz), [rate, phase](float t) {
                return 0.65f + 0.35f * std::sin(kTwoPi * rate * t + phase);
            }));
    }
    // High glints fading in and out (sin^2 of a whole number of half cycles per loop).
    for (const auto& [hz, rate] : {std::pair{1570.0f, 1.0f}, {1976.0f, 1.5f}, {2350.0f, 0.5f}}) {
        Add(s, 0.0f, 2.0f, 0.05f, Tone(Wave::Sine, Constant(hz), [rate](float t) {
                const float w = std::sin(kTwoPi * rate * 0.5f * t);
                return w * w;
            }));
    }
    s.NormalizeTo(0.6f);
    return s;
}

}  // namespace

const std::vector<SoundRecipe>& AllSounds() {
    static const std::vector<SoundRecipe> sounds{
        {"main_theme.wav", "main theme, cheerful 12-bar loop", true, RenderMainTheme},
        {"ball_release.wav", "ball leaves the hand: whoosh and pluck", false, BallRelease},
        {"ball_receive.wav", "ball lands: soft thump", false, BallReceive},
        {"super_shot.wav", "super shot: charged zap and boom", false, SuperShot},
        {"monster_leap.wav", "monster leap: rising growl and rush", false, MonsterLeap},
        {"monster_kill.wav", "monster kill: bites and falling groan", false, MonsterKill},
        {"coin.wav", "coin pickup: two-note chime", false, Coin},
        {"key.wav", "key pickup: metallic jingle", false, Key},
        {"power_up.wav", "power-up: climbing arpeggio", false, PowerUp},
        {"portal.wav", "portal: warbling rising chorus", false, Portal},
        {"chest_open.wav", "chest open: creak, thunk, sparkle", false, ChestOpen},
        {"popup.wav", "panel pops up: bloop", false, Popup},
        {"button.wav", "button press: click", false, Button},
        {"win.wav", "win fanfare", false, Win},
        {"lose.wav", "lose: four falling wah notes", false, Lose},
        {"emoji.wav", "emoji bubble: two chirps", false, Emoji},
        {"key_flight.wav", "key flies to its counter: whoosh and sparkles", false, KeyFlight},
        {"countdown_tick.wav", "countdown tick: woodblock", false, CountdownTick},
        {"power_shot_charge.wav", "shot charging: pulsing hum loop", true, PowerShotCharge},
        {"house_open.wav", "monster's house bursts open: boom and splinters", false, HouseOpen},
        {"skin_unlocked.wav", "skin unlocked: bell glissando and chord", false, SkinUnlocked},
        {"rays_loop.wav", "reveal screen: shimmering pad loop", true, RaysLoop},
    };
    return sounds;
}

}  // namespace sfxsynth
