/*
 * Turns an on/off preference into a bus volume: the state picks a decibel level, the level becomes
 * a linear factor, and the factor goes to the bus cached on the singleton at initialisation.
 */
#include "game/services/audio/AudioMixerManager.h"

#include <cmath>

#include "engine/audio/AudioService.h"

void AudioMixerManager::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    engine::AudioSystem& audio = engine::AudioService::Get();
    musicBus = audio.GetBus(BusPrefix + musicBusId);
    sfxBus = audio.GetBus(BusPrefix + sfxBusId);
}

void AudioMixerManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("musicBusId", musicBusId);
    v.Field("sfxBusId", sfxBusId);
}

void AudioMixerManager::SetSound(bool isOn) {
    Instance().sfxBus.SetVolume(DecibelToLinear(GetVolumeFromState(isOn)));
}

void AudioMixerManager::SetMusic(bool isOn) {
    Instance().musicBus.SetVolume(DecibelToLinear(GetVolumeFromState(isOn)));
}

float AudioMixerManager::DecibelToLinear(float dB) {
    // 20 dB is a factor of ten in amplitude, so 0 gives 1 and -80 gives 10^-4.
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixerManager::GetVolumeFromState(bool isOn) {
    return isOn ? OnDecibels : OffDecibels;
}
