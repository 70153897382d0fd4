/*
 * Forwards theme control to a referenced emitter: Play insists on having one, Stop tolerates its
 * absence.
 */
#include "game/services/audio/MainThemePlayer.h"

#include "engine/core/GameError.h"

void MainThemePlayer::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("audioEvent", audioEvent);
}

void MainThemePlayer::Play() {
    AudioEventEmitter* emitter = audioEvent.Get();
    if (!emitter) throw engine::GameError(ToString() + ": no audio event emitter to play");
    emitter->Play();
}

void MainThemePlayer::Stop() {
    // During teardown the emitter may be destroyed first; the reference then gives null and there
    // is nothing to stop.
    if (AudioEventEmitter* emitter = audioEvent.Get()) emitter->Stop();
}

void MainThemePlayer::OnDestroy() {
    MonoSingleton::OnDestroy();
    Stop();
}
