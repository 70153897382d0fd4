// The synthesiser's own quality check of a rendered sound: not silent, not clipping, no click at
// the end of an effect, and no jump at the seam of a loop.
#pragma once

#include <string>

#include "tools/sfxsynth/Signal.h"

namespace sfxsynth {

struct SoundCheck {
    float peak = 0;       // largest absolute sample, 0..1
    float rms = 0;        // root mean square over the whole sound
    float edge = 0;       // effects: |last sample|; loops: |last - first| at the seam
    std::string problem;  // empty when the sound passes

    [[nodiscard]] bool Ok() const { return problem.empty(); }
};

// Limits: peak in [0.25, 0.95] (audible, and never at full scale after 16-bit rounding),
// RMS >= 0.02 (about -34 dBFS); an effect ends within 0.02 of zero, and a loop's seam steps no
// further than the loop's own 99.9th-percentile step between neighbouring samples.
[[nodiscard]] SoundCheck CheckSound(const Signal& signal, bool loop);

}  // namespace sfxsynth
