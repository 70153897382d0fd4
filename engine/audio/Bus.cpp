// Bus handle: forwards to the mixer while it exists.
#include "engine/audio/Bus.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

std::string Bus::Path() const {
    // The locked pointer keeps the mixer alive until the call returns.
    const auto m = _mixer.lock();
    return m ? m->BusPath(_index) : std::string();
}

void Bus::SetVolume(float volume) {
    // Stored unchecked; playing channels follow at the mixer's next Update.
    if (const auto m = _mixer.lock()) m->SetBusVolume(_index, volume);
}

float Bus::Volume() const {
    const auto m = _mixer.lock();
    // A missing mixer reads as 0, the same as a muted bus.
    return m ? m->BusVolume(_index) : 0.0f;
}

float Bus::EffectiveVolume() const {
    const auto m = _mixer.lock();
    return m ? m->BusChainVolume(_index) : 0.0f;
}

}  // namespace engine
