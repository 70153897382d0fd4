/*
 * The overload without a position plays at the origin; the bank check precedes PlayOneShot, so a
 * missing path never reaches the audio service.
 */
#include "game/services/audio/OneShotSound.h"

#include "engine/audio/AudioService.h"
#include "engine/core/GameError.h"
#include "game/services/audio/SoundEventLookup.h"

void OneShotSound::Play() const {
    Play(engine::Vector3(0.0f));
}

void OneShotSound::Play(const engine::Vector3& position) const {
    if (id.empty()) throw engine::GameError("Id Is null");
    if (!SoundEventLookup::IsInBank(id)) return;
    engine::AudioService::Get().PlayOneShot(id, position);
}
