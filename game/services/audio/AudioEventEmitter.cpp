/*
 * Plays one sound bank event through an engine emitter that is kept between plays and moved along
 * with the object while it sounds.
 */
#include "game/services/audio/AudioEventEmitter.h"

#include "engine/audio/AudioService.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/services/audio/SoundEventLookup.h"

void AudioEventEmitter::Fields(engine::FieldVisitor& v) {
    v.Field("eventPath", eventPath);
}

void AudioEventEmitter::Play() {
    // An empty path is left to the engine emitter, which names it in its error.
    if (!eventPath.empty() && !SoundEventLookup::IsInBank(eventPath)) return;
    if (emitter_.EventPath() != eventPath) {
        emitter_ = engine::AudioEmitter(engine::AudioService::Get(), eventPath);
    }
    // LateUpdate moves the emitter only while it is playing, so an idle one may hold an old
    // position and must be placed before it starts.
    emitter_.SetPosition(transform().position());
    emitter_.Play();
}

void AudioEventEmitter::Stop() {
    emitter_.Stop();
}

void AudioEventEmitter::LateUpdate() {
    if (emitter_.IsPlaying()) emitter_.SetPosition(transform().position());
}
