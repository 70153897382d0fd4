// The main theme: twelve bars at 132 beats per minute in C major, about 21.8 seconds: a hook
// (C G Am F), its answer (C G F G) and a bridge (Am F C G) that leads back to the top. A
// square-wave lead with an echo, offbeat chord plucks, a pad, a bouncing octave bass and a
// light drum kit.
// It is rendered two seconds longer than the loop and the overhang is folded onto the start, so
// notes and echoes ringing over the loop point carry on seamlessly into the next pass.
#include <array>
#include <cmath>

#include "tools/sfxsynth/Dsp.h"
#include "tools/sfxsynth/SoundRecipes.h"

namespace sfxsynth {
namespace {

// Synthesises one pass of looping music. RenderMainTheme walks the bars and eighths of the note
// tables, and the instrument functions add voices to a Signal at absolute times in seconds. The
// lead goes into its own buffer so that its echo touches nothing else; the buffers are then mixed,
// folded to loop length and normalised, in that order. Each voice starts with fresh phases,
// filters and noise, so notes share only the buffer they sum into.
constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kBeat = 60.0f / 132.0f;  // seconds
constexpr float kEighth = kBeat / 2;
// The tables below are sized by this. Raising it without adding rows still compiles: the missing
// bars get an empty melody and zero for root and chord notes.
constexpr int kBars = 12;
constexpr float kLoopSeconds = kBars * 4 * kBeat;

struct Note {
    int start;   // eighth within the bar, 0..7
    // In eighths, so {2, 2, 84} starts 0.45 s into its bar and lasts 0.45 s. The notes of each bar
    // add up to eight eighths, without gaps or overlaps.
    int length;  // eighths
    int midi;
};

// Melody, one list per bar.
const std::array<std::vector<Note>, kBars> kMelody{{
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 79}, {6, 2, 76}},
    {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74}},
    {{0, 1, 72}, {1, 1, 76}, {2, 2, 81}, {4, 1, 79}, {5, 1, 76}, {6, 1, 72}, {7, 1, 76}},
    {{0, 2, 77}, {2, 1, 81}, {3, 1, 79}, {4, 1, 77}, {5, 1, 76}, {6, 2, 74}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 86}, {5, 1, 84}, {6, 2, 79}},
    {{0, 1, 83}, {1, 1, 81}, {2, 1, 79}, {3, 1, 81}, {4, 2, 83}, {6, 2, 86}},
    {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {3, 1, 81}, {4, 2, 84}, {6, 1, 81}, {7, 1, 84}},
    {{0, 2, 83}, {2, 1, 79}, {3, 1, 81}, {4, 1, 83}, {5, 1, 81}, {6, 1, 79}, {7, 1, 74}},
    {{0, 2, 81}, {2, 1, 79}, {3, 1, 76}, {4, 2, 72}, {6, 1, 74}, {7, 1, 76}},
    {{0, 2, 77}, {2, 1, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 69}},
    {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}, {4, 2, 84}, {6, 1, 79}, {7, 1, 76}},
    {{0, 2, 74}, {2, 1, 79}, {3, 1, 83}, {4, 2, 86}, {6, 1, 83}, {7, 1, 79}},
}};

// Bass root (MIDI, octave 2) and chord voicing (octave 4) per bar.
constexpr std::array<int, kBars> kRoots{48, 43, 45, 41, 48, 43, 41, 43, 45, 41, 48, 43};
// Inversions keep every chord between 59 and 69, so the harmony moves in small steps.
constexpr std::array<std::array<int, 3>, kBars> kChords{{{60, 64, 67},
                                                         {59, 62, 67},
                                                         {60, 64, 69},
                                                         {60, 65, 69},
                                                         {60, 64, 67},
                                                         {59, 62, 67},
                                                         {60, 65, 69},
                                                         {59, 62, 67},
                                                         {60, 64, 69},
                                                         {60, 65, 69},
                                                         {60, 64, 67},
                                                         {59, 62, 67}}};
// Semitones above the bar's low root, one per eighth: root and octave alternate, with the fifth
// (7) on the third beat.
constexpr std::array<int, 8> kBassPattern{0, 12, 0, 12, 7, 12, 0, 12};

float BarStart(int bar) {
    return bar * 4 * kBeat;
}

void Lead(Signal& s, float start, float seconds, int midi) {
    const float hz = MidiToHz(static_cast<float>(midi));
    const Adsr env{0.006f, 0.08f, 0.6f, 0.07f};
    // Releasing 20 ms early separates repeated notes. The 0.07 s release ends 0.05 s after the
    // nominal length, inside the extra 0.1 s rendered.
    const float hold = seconds - 0.02f;
    s.Render(start, seconds + 0.1f, 0.30f,
             [=, phase = Phase(), sine = Phase(), filter = OnePole()](float t) mutable {
                 // Vibrato of 0.4 % fades in from 0.12 s to 0.22 s, so an eighth (0.227 s) stays
                 // almost straight and longer notes sing.
                 const float vib = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) *
                                              std::clamp((t - 0.12f) / 0.1f, 0.0f, 1.0f);
                 const float f = hz * vib;
                 const float sq = Oscillator(Wave::Pulse25, phase.Step(f, kRate), f / kRate);
                 const float si = std::sin(kTwoPi * sine.Step(f, kRate));
                 return env.At(t, hold) * filter.Process(0.6f * sq + 0.5f * si, 3200, kRate);
             });
}

void Pluck(Signal& s, float start, int midi, float level) {
    const float hz = MidiToHz(static_cast<float>(midi));
    s.Render(start, 0.3f, level, [=, phase = Phase(), octave = Phase()](float t) mutable {
        const float a = Oscillator(Wave::Triangle, phase.Step(hz, kRate), hz / kRate);
        const float b = std::sin(kTwoPi * octave.Step(2 * hz, kRate));
        // The octave partial has a second decay on top of the shared one, so it brightens only the
        // attack.
        return Percussive(t, 0.002f, 0.08f) * (0.8f * a + 0.3f * b * std::exp(-t / 0.03f));
    });
}

void Pad(Signal& s, float start, float seconds, int midi) {
    const float hz = MidiToHz(static_cast<float>(midi));
    // The 0.4 s release outlasts the bar line and overlaps the next chord's 0.25 s attack, which
    // hides the change.
    const Adsr env{0.25f, 0.2f, 0.8f, 0.4f};
    s.Render(start, seconds + 0.45f, 0.05f,
             [=, phase = Phase(), filter = OnePole()](float t) mutable {
                 const float saw = Oscillator(Wave::Saw, phase.Step(hz, kRate), hz / kRate);
                 return env.At(t, seconds) * filter.Process(saw, 900, kRate);
             });
}

void Bass(Signal& s, float start, int midi) {
    const float hz = MidiToHz(static_cast<float>(midi));
    const Adsr env{0.004f, 0.08f, 0.5f, 0.05f};
    s.Render(start, kEighth + 0.06f, 0.42f,
             [=, phase = Phase(), filter = OnePole()](float t) mutable {
                 // Both waves read one phase, so they stay locked together; stepping it twice per
                 // sample would double the pitch.
                 const float p = phase.Step(hz, kRate);
                 const float v = 0.7f * Oscillator(Wave::Triangle, p, hz / kRate) +
                                 0.35f * Oscillator(Wave::Square, p, hz / kRate);
                 return env.At(t, kEighth - 0.04f) * filter.Process(v, 800, kRate);
             });
}

void Kick(Signal& s, float start) {
    s.Render(start, 0.3f, 0.65f, [phase = Phase()](float t) mutable {
        // The pitch falls from 150 Hz through about 82 Hz at 30 ms to 45 Hz at 60 ms. The phase
        // accumulator keeps the wave continuous while it moves.
        const float hz = ExpSweep(150, 45, t, 0.06f);
        return Percussive(t, 0.001f, 0.11f) * std::sin(kTwoPi * phase.Step(hz, kRate));
    });
}

void Snare(Signal& s, float start, float level, uint32_t seed) {
    s.Render(start, 0.25f, level,
             [noise = Noise(seed), filter = Svf(), phase = Phase()](float t) mutable {
                 const float n = filter.Process(noise.Next(), 2200, 0.7f, kRate).band;
                 const float tone = std::sin(kTwoPi * phase.Step(190, kRate));
                 return Percussive(t, 0.001f, 0.055f) * (1.2f * n) +
                        Percussive(t, 0.001f, 0.035f) * 0.5f * tone;
             });
}

void Hat(Signal& s, float start, float level, uint32_t seed) {
    // The 3600 Hz cutoff sits just under the filter's cap of 3675 Hz (22050 / 6), so raising it
    // further changes almost nothing.
    s.Render(start, 0.08f, level, [noise = Noise(seed), filter = Svf()](float t) mutable {
        return Percussive(t, 0.0005f, 0.014f) *
               filter.Process(noise.Next(), 3600, 0.7f, kRate).high;
    });
}

}  // namespace

Signal RenderMainTheme() {
    Signal s(kLoopSeconds + 2.0f);
    Signal lead(kLoopSeconds + 2.0f);
    // Incremented for each hat and snare, so every hit has its own noise yet renders repeatably.
    // Adding or reordering hits changes the noise of all later ones.
    uint32_t seed = 1000;
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = BarStart(bar);
        for (const Note& n : kMelody[bar])
            Lead(lead, t0 + n.start * kEighth, n.length * kEighth, n.midi);
        for (int e = 0; e < 8; ++e) {
            const float t = t0 + e * kEighth;
            // Bar 0 gives 48 - 12 = 36, then 48 on the offbeat.
            Bass(s, t, kRoots[bar] - 12 + kBassPattern[e]);
            if (e % 2 == 1) {
                for (int midi : kChords[bar]) Pluck(s, t, midi, 0.11f);
            }
            Hat(s, t, e % 2 == 1 ? 0.15f : 0.09f, ++seed);
            if (e == 0 || e == 4 || (e == 7 && bar % 2 == 1)) Kick(s, t);
            const bool lastBeatFill = bar == kBars - 1 && e >= 6;
            if (e == 2 || e == 6) Snare(s, t, 0.32f, ++seed);
            if (lastBeatFill) Snare(s, t + kEighth / 2, 0.22f, ++seed);
        }
        for (int midi : kChords[bar]) Pad(s, t0, 4 * kBeat - 0.05f, midi - 12);
    }
    // A dotted-eighth echo on the lead gives it width; its repeats fold over the loop point.
    const size_t delay = static_cast<size_t>(1.5f * kEighth * kRate);
    // Running forwards reads samples that already contain echo, so repeats feed back at 0.28,
    // 0.078, 0.022 and so on.
    for (size_t i = delay; i < lead.Size(); ++i) lead[i] += 0.28f * lead[i - delay];
    s.Mix(lead, 0.0f, 1.0f);
    // Must precede normalising, because the folded tail adds to the opening and can raise the
    // peak.
    s.FoldLoop(kLoopSeconds);
    s.NormalizeTo(0.8f);
    return s;
}

}  // namespace sfxsynth
