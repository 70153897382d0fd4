/*
 * Plays a sound file through a mixer instance that is kept between plays. Play rebuilds the
 * instance when it is invalid or when clip, bus or loop differ from the values it was made from;
 * volume and pitch are handed over at each Play.
 */
#include "game/services/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/FieldVisitor.h"

void AudioSource::Fields(engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("mixerGroup", mixerGroup);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
}

void AudioSource::Play() {
    // Comes before the clip check, so Play with an empty clip still ends the previous sound.
    Stop();
    if (clip.empty()) return;
    const std::string bus = mixerGroup.empty() ? "bus:/" : mixerGroup;
    if (!instance_.IsValid() || clip != instanceClip_ || bus != instanceBus_ ||
        loop != instanceLoop_) {
        engine::AudioSystem& audio = engine::AudioService::Get();  // before its sound folder
        engine::EventDescription sound;
        sound.file = engine::AudioService::SoundFolder() / clip;
        sound.bus = bus;
        sound.loop = loop;
        // Replacing the instance releases the old one, which is stopped above, so it goes at once.
        instance_ = audio.CreateInstance(sound);
        // Recorded after CreateInstance has returned: if it throws, the old instance and its keys
        // still match.
        instanceClip_ = clip;
        instanceBus_ = bus;
        instanceLoop_ = loop;
    }
    instance_.SetVolume(volume);
    instance_.SetPitch(pitch);
    instance_.Play();
}

void AudioSource::Stop() {
    instance_.Stop();
}
