#include "game/services/audio/SFXPlayer.h"

#include "engine/audio/AudioService.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

void SFXPlayer::Fields(engine::FieldVisitor& v) {
    v.Field("audioEvent", audioEvent);
    v.Field("onStart", onStart);
}

void SFXPlayer::Start() {
    if (onStart) Play();
}

void SFXPlayer::Play() {
    if (_emitter.EventPath() != audioEvent) {
        _emitter = engine::AudioEmitter(engine::AudioService::Get(), audioEvent);
    }
    _emitter.SetPosition(transform().position());
    _emitter.Play();
}

void SFXPlayer::LateUpdate() {
    if (_emitter.IsPlaying()) _emitter.SetPosition(transform().position());
}
