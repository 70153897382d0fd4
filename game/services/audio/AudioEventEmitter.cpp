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
    if (_emitter.EventPath() != eventPath) {
        _emitter = engine::AudioEmitter(engine::AudioService::Get(), eventPath);
    }
    _emitter.SetPosition(transform().position());
    _emitter.Play();
}

void AudioEventEmitter::Stop() {
    _emitter.Stop();
}

void AudioEventEmitter::LateUpdate() {
    if (_emitter.IsPlaying()) _emitter.SetPosition(transform().position());
}
