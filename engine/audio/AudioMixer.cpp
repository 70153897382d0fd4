// Mixing logic of the audio layer: voice lifetime, playback time, gains and pans.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioError.h"

namespace engine {
namespace {

// Playback rate limits (event pitch x instance pitch): a device chunk is rendered per rate, and
// a very slow rate would make it very long.
constexpr float kMinRate = 0.25f;
constexpr float kMaxRate = 4.0f;

// Volumes are stored as set; a negative or NaN value mixes as silence.
float Audible(float v) {
    // Infinity becomes silence too, so a product of volumes cannot turn into infinity times zero,
    // which is NaN.
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

AudioMixer::AudioMixer(SoundBank bank, std::unique_ptr<AudioOutput> output)
    : bank_(std::move(bank)), output_(std::move(output)) {
    for (const BusDescription& b : bank_.Buses()) {
        BusState state{b.path, -1, b.volume};
        // BusIndex sees only the buses added so far, so the bank must list a parent before its
        // children or this throws. It also means a parent's index is lower than its child's, which
        // rules out cycles.
        if (!b.parent.empty()) state.parent = BusIndex(b.parent);
        buses_.push_back(std::move(state));
    }
    // Decode every sound of the bank up front: a missing or broken file fails at start-up with
    // the event that needs it, not when the event first plays.
    for (const EventDescription& e : bank_.Events()) {
        try {
            ClipFor(e);
        } catch (const AudioError& error) {
            throw AudioError(bank_.SourceName() + ": event \"" + e.path + "\": " + error.what());
        }
    }
}

AudioMixer::~AudioMixer() {
    // The output goes first, while the voices and the clips handed to it by reference still exist.
    output_.reset();
}

int AudioMixer::BusIndex(std::string_view path) const {
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].path == path) return static_cast<int>(i);
    }
    throw AudioError("unknown audio bus \"" + std::string(path) + "\" (not in " +
                     bank_.SourceName() + ")");
}

float AudioMixer::BusChainVolume(int bus) const {
    float v = 1.0f;
    // Walks up to the root, whose parent is -1. A bus at 0.5 under a root at 0.8 gives 0.4, and
    // one silent ancestor silences the whole branch.
    for (int b = bus; b >= 0; b = buses_[b].parent) v *= Audible(buses_[b].volume);
    return v;
}

const EventDescription& AudioMixer::Event(std::string_view path) const {
    if (const EventDescription* e = bank_.FindEvent(path)) return *e;
    throw AudioError("unknown audio event \"" + std::string(path) + "\" (not in " +
                     bank_.SourceName() + ")");
}

// Events that name the same file share one decoded clip. A failed load throws before anything is
// inserted, so no empty entry stays behind.
std::shared_ptr<const SoundClip> AudioMixer::ClipFor(const EventDescription& event) {
    auto it = clips_.find(event.file);
    if (it == clips_.end()) {
        it =
            clips_
                .emplace(event.file, std::make_shared<const SoundClip>(SoundClip::Load(event.file)))
                .first;
    }
    return it->second;
}

// Makes the voice without starting it on the output. The bus and clip lookups can throw, so they
// come before an id is taken. Ids count upwards, so an id kept after its voice was erased finds
// nothing instead of another sound.
uint64_t AudioMixer::CreateVoice(const EventDescription& event) {
    Voice v;
    v.bus = BusIndex(event.bus);
    v.clip = ClipFor(event);
    v.event = event;
    const uint64_t id = nextId_++;
    voices_.emplace(id, std::move(v));
    return id;
}

AudioMixer::Voice* AudioMixer::Find(uint64_t id) {
    const auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioMixer::Voice* AudioMixer::Find(uint64_t id) const {
    const auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// A channel of -1 means the voice has none on the output. Resetting it here keeps later gain or
// pause calls from reaching a channel this voice has given up.
void AudioMixer::StopOutput(uint64_t id, Voice& v) {
    if (output_ && v.channel >= 0) output_->Stop(v.channel, id);
    v.channel = -1;
}

void AudioMixer::Play(uint64_t id) {
    Voice* v = Find(id);
    if (!v) return;
    // A restart must let go of the old channel first, since the Start below overwrites its number.
    StopOutput(id, *v);
    v->time = 0.0;
    v->playing = true;
    v->held = false;  // started again during a pause: it plays
    // The rate is fixed here for the whole run, and must be set before Describe, which reports it
    // for a playing voice. Event pitch 0.5 times voice pitch 0.2 is 0.1, raised to 0.25.
    v->rate = std::clamp(v->event.pitch * v->pitch, kMinRate, kMaxRate);
    if (output_) {
        const VoiceInfo info = Describe(id, *v);
        v->channel =
            output_->Start(id, *v->clip, info.pitch, v->event.loop, info.gain, PanGains(info.pan));
    }
}

// Lists each clip and rate pair once, for clips lasting at least `seconds` at normal speed.
// Comparing clip pointers is enough because ClipFor shares one clip per file. Only the event's own
// pitch counts, not one set on a voice.
std::vector<DeviceClip> AudioMixer::LongSounds(double seconds) {
    std::vector<DeviceClip> out;
    for (const EventDescription& e : bank_.Events()) {
        std::shared_ptr<const SoundClip> clip = ClipFor(e);
        if (clip->Duration() < seconds) continue;
        const float pitch = std::clamp(e.pitch, kMinRate, kMaxRate);
        const bool listed = std::any_of(out.begin(), out.end(), [&](const DeviceClip& c) {
            return c.clip == clip && c.pitch == pitch;
        });
        if (!listed) out.push_back({std::move(clip), pitch});
    }
    return out;
}

void AudioMixer::AttachOutput(std::unique_ptr<AudioOutput> output) {
    // Only the first output is taken. Until then voices run without one, as Update keeps their
    // time by itself.
    if (output_ || !output) return;
    output_ = std::move(output);
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        const VoiceInfo info = Describe(id, v);
        v.channel =
            output_->Start(id, *v.clip, info.pitch, v.event.loop, info.gain, PanGains(info.pan));
    }
}

void AudioMixer::Stop(uint64_t id) {
    Voice* v = Find(id);
    if (!v) return;
    StopOutput(id, *v);
    v->playing = false;
    // Erasing leaves `v` dangling, so this has to stay the last step.
    if (v->released) voices_.erase(id);
}

void AudioMixer::Release(uint64_t id) {
    Voice* v = Find(id);
    if (!v) return;
    // Must be set before Stop, which erases only released voices. A one-shot still playing is left
    // to Update, which erases it when it ends.
    v->released = true;
    // A released loop would play forever with nobody able to stop it.
    if (v->event.loop || !v->playing) Stop(id);
}

bool AudioMixer::IsPlaying(uint64_t id) const {
    const Voice* v = Find(id);
    return v && v->playing;
}

void AudioMixer::SetPosition(uint64_t id, const Vector3& position) {
    // Only stored here; the output hears of it at the next Update or Play. SetVolume works the
    // same way.
    if (Voice* v = Find(id)) v->position = position;
}

void AudioMixer::SetVolume(uint64_t id, float volume) {
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::SetPitch(uint64_t id, float pitch) {
    // Takes effect at the next Play: a device chunk is rendered per pitch.
    if (Voice* v = Find(id)) v->pitch = std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f;
}

VoiceInfo AudioMixer::Describe(uint64_t id, const Voice& v) const {
    VoiceInfo info;
    info.id = id;
    info.eventPath = v.event.path;
    info.file = v.event.file.string();
    info.bus = buses_[v.bus].path;
    info.playing = v.playing;
    info.loop = v.event.loop;
    info.released = v.released;
    info.spatial = v.event.spatial;
    info.time = v.time;
    info.duration = v.clip->Duration();
    // A playing voice reports the rate it was started with, so a pitch set meanwhile does not show
    // until the next Play.
    info.pitch = v.playing ? v.rate : std::clamp(v.event.pitch * v.pitch, kMinRate, kMaxRate);
    info.position = v.position;
    if (v.event.spatial) {
        const Spatial s =
            listener_.Spatialize(v.position, v.event.minDistance, v.event.maxDistance);
        info.attenuation = s.attenuation;
        info.pan = s.pan;
    }
    // The factors multiply: event 0.8, voice 0.5, buses 0.5 and attenuation 0.5 give 0.1. With a
    // pan of 0.5 the left side then gets 0.05 and the right 0.1.
    info.gain =
        Audible(v.event.volume) * Audible(v.volume) * BusChainVolume(v.bus) * info.attenuation;
    const StereoGains sides = PanGains(info.pan);
    info.left = info.gain * sides.left;
    info.right = info.gain * sides.right;
    info.channel = v.channel;
    return info;
}

std::optional<VoiceInfo> AudioMixer::Info(uint64_t id) const {
    const Voice* v = Find(id);
    if (!v) return std::nullopt;
    return Describe(id, *v);
}

std::vector<VoiceInfo> AudioMixer::Voices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_) out.push_back(Describe(id, v));
    return out;
}

void AudioMixer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, v] : voices_) {
        if (paused && !v.playing) continue;
        // Resumes only the voices the pause caught. One started during the pause has `held`
        // cleared by Play and is already running.
        if (!paused && !v.held) continue;
        v.held = paused;
        if (output_ && v.channel >= 0) output_->SetPaused(v.channel, id, paused);
    }
}

void AudioMixer::Update(double seconds) {
    // A bad step counts as zero instead of returning, so released voices are still erased and
    // gains still refreshed.
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const uint64_t id = it->first;
        Voice& v = it->second;
        if (v.playing && !v.held) {
            const double duration = v.clip->Duration();
            // Time is a position in the clip, so it moves at the playback rate: 0.1 s at rate 2
            // advances it by 0.2 s.
            v.time += seconds * v.rate;
            if (v.time >= duration) {
                if (v.event.loop) {
                    // Keeps the overshoot so the loop stays in step: 2.3 s into a 2 s clip becomes
                    // 0.3 s.
                    v.time = std::fmod(v.time, duration);
                } else {
                    // The device channel ends by itself; leave its last samples alone.
                    v.time = duration;
                    v.playing = false;
                    v.channel = -1;
                }
            }
        }
        // Comes after the time step, so a released one-shot that has just ended goes in the same
        // call. Taking the iterator from erase keeps the loop valid.
        if (v.released && !v.playing) {
            it = voices_.erase(it);
            continue;
        }
        // Sends gains on every call, which is how changes of position, listener, voice volume or
        // bus volume reach a sound already playing. Held voices are included, so they resume with
        // current gains.
        if (output_ && v.playing && v.channel >= 0) {
            const VoiceInfo info = Describe(id, v);
            output_->SetGains(v.channel, id, info.gain, PanGains(info.pan));
        }
        ++it;
    }
}

}  // namespace engine
