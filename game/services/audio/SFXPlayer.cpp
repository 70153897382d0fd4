/*
 * Passes Play on to the referenced emitter; with the flag set, Start takes the same path, so a
 * missing emitter is an error there too.
 */
#include "game/services/audio/SFXPlayer.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"

void SFXPlayer::Fields(engine::FieldVisitor& v) {
    v.Field("audioEvent", audioEvent);
    v.Field("onStart", onStart);
}

void SFXPlayer::Start() {
    if (onStart) Play();
}

void SFXPlayer::Play() {
    AudioEventEmitter* emitter = audioEvent.Get();
    if (!emitter) throw engine::GameError(ToString() + ": no audio event emitter to play");
    emitter->Play();
}
