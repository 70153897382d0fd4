#include "game/services/audio/MainThemePlayer.h"

#include "engine/audio/AudioService.h"

void MainThemePlayer::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("audioEvent", audioEvent);
}

void MainThemePlayer::Play() {
    if (_emitter.EventPath() != audioEvent) {
        _emitter = engine::AudioEmitter(engine::AudioService::Get(), audioEvent);
    }
    _emitter.Play();
}

void MainThemePlayer::Stop() {
    _emitter.Stop();
}

void MainThemePlayer::OnDestroy() {
    MonoSingleton::OnDestroy();
    Stop();
}
