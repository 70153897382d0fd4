// A mono sample buffer with the few editing operations the sound recipes need: render a voice
// into it at a time offset, scale it to a peak, fade its ends, fold a loop's tail onto its start,
// and measure peak and RMS for the tool's own check.
#pragma once

#include <functional>
#include <vector>

namespace sfxsynth {

inline constexpr int kSampleRate = 22050;

class Signal {
public:
    explicit Signal(float seconds, int sampleRate = kSampleRate);

    [[nodiscard]] int Rate() const { return _rate; }
    [[nodiscard]] size_t Size() const { return _samples.size(); }
    [[nodiscard]] float Seconds() const { return static_cast<float>(Size()) / _rate; }
    [[nodiscard]] const std::vector<float>& Samples() const { return _samples; }
    float& operator[](size_t i) { return _samples[i]; }
    float operator[](size_t i) const { return _samples[i]; }

    // Adds gain * voice(t) for t = 0, 1/rate, ... over `seconds`, starting at `start` seconds.
    // The voice is called once per sample in order, so it may keep state (phases, filters).
    // The voice's last 2 ms are faded out; samples past the end of the buffer are dropped.
    void Render(float start, float seconds, float gain, const std::function<float(float t)>& voice);

    // Adds `other` (same rate) scaled by `gain`, starting at `start` seconds.
    void Mix(const Signal& other, float start, float gain);

    // Scales the whole buffer so that its largest absolute sample equals `peak`.
    void NormalizeTo(float peak);

    // Linear fades over the first and last given seconds (removes clicks at the ends).
    void FadeEdges(float in, float out);

    // Folds everything past `loopSeconds` back onto the start and truncates there, so a note
    // ringing over the loop point continues at the start of the next pass: a seamless loop.
    void FoldLoop(float loopSeconds);

    [[nodiscard]] float Peak() const;
    [[nodiscard]] float Rms() const;

private:
    int _rate;
    std::vector<float> _samples;
};

}  // namespace sfxsynth
