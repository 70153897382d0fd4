// Peak, RMS and edge checks of a rendered sound.
#include "tools/sfxsynth/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sfxsynth {

SoundCheck CheckSound(const Signal& signal, bool loop) {
    SoundCheck c;
    if (signal.Size() < 2) {
        c.problem = "empty";
        return c;
    }
    c.peak = signal.Peak();
    c.rms = signal.Rms();
    const float last = signal[signal.Size() - 1];
    c.edge = loop ? std::fabs(last - signal[0]) : std::fabs(last);
    // A loop's seam may step as far as the sound itself steps between neighbouring samples
    // (bright content moves a lot per sample); a larger step is a click.
    float edgeLimit = 0.02f;
    if (loop) {
        std::vector<float> steps(signal.Size() - 1);
        for (size_t i = 0; i + 1 < signal.Size(); ++i)
            steps[i] = std::fabs(signal[i + 1] - signal[i]);
        const size_t rank = steps.size() * 999 / 1000;
        std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
        edgeLimit = std::max(edgeLimit, steps[rank]);
    }
    if (c.peak < 0.25f) {
        c.problem = "too quiet (peak " + std::to_string(c.peak) + ")";
    } else if (c.peak > 0.95f) {
        c.problem = "clipping (peak " + std::to_string(c.peak) + ")";
    } else if (c.rms < 0.02f) {
        c.problem = "nearly silent (rms " + std::to_string(c.rms) + ")";
    } else if (c.edge > edgeLimit) {
        c.problem = std::string(loop ? "jump at the loop seam " : "click at the end ") +
                    std::to_string(c.edge);
    }
    return c;
}

}  // namespace sfxsynth
