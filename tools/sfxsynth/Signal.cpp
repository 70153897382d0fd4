// Sample buffer editing for the synthesiser.
#include "tools/sfxsynth/Signal.h"

#include <algorithm>
#include <cmath>

namespace sfxsynth {

Signal::Signal(float seconds, int sampleRate)
    : _rate(sampleRate),
      _samples(static_cast<size_t>(std::lround(std::max(0.0f, seconds) * sampleRate)), 0.0f) {}

void Signal::Render(float start, float seconds, float gain,
                    const std::function<float(float)>& voice) {
    const long first = std::lround(start * _rate);
    const long count = std::lround(seconds * _rate);
    // The last 2 ms ramp down, so a voice cut off before its envelope has died away ends
    // without a click. A voice that runs to the end of the buffer is left whole: the buffer's
    // own end (a fade, or a loop seam) decides there.
    const long size = static_cast<long>(_samples.size());
    const long ramp = first + count >= size ? 0 : std::min(count, static_cast<long>(_rate / 500));
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        float v = voice(static_cast<float>(i) / _rate);
        if (i >= count - ramp) v *= static_cast<float>(count - 1 - i) / ramp;
        if (at >= 0 && at < size) _samples[at] += gain * v;
    }
}

void Signal::Mix(const Signal& other, float start, float gain) {
    const long first = std::lround(start * _rate);
    for (size_t i = 0; i < other.Size(); ++i) {
        const long at = first + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(_samples.size())) _samples[at] += gain * other[i];
    }
}

void Signal::NormalizeTo(float peak) {
    const float current = Peak();
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : _samples) s *= scale;
}

void Signal::FadeEdges(float in, float out) {
    const size_t n = _samples.size();
    const size_t fadeIn = std::min(n, static_cast<size_t>(in * _rate));
    const size_t fadeOut = std::min(n, static_cast<size_t>(out * _rate));
    for (size_t i = 0; i < fadeIn; ++i) _samples[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) _samples[n - 1 - i] *= static_cast<float>(i) / fadeOut;
}

void Signal::FoldLoop(float loopSeconds) {
    const size_t loop = static_cast<size_t>(std::lround(loopSeconds * _rate));
    if (loop == 0 || loop >= _samples.size()) return;
    for (size_t i = loop; i < _samples.size(); ++i) _samples[(i - loop) % loop] += _samples[i];
    _samples.resize(loop);
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Signal::Rms() const {
    if (_samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : _samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / _samples.size()));
}

}  // namespace sfxsynth
