// Bus handle: forwards to the mixer while it exists.
#include "engine/audio/Bus.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

// Every call locks the weak pointer for its own duration, so the mixer cannot be destroyed midway;
// once it is gone, reads give an empty path or 0 and writes are dropped.
std::string Bus::Path() const {
    const auto m = mixer_.lock();
    return m ? m->BusPath(index_) : std::string();
}

void Bus::SetVolume(float volume) {
    if (const auto m = mixer_.lock()) m->SetBusVolume(index_, volume);
}

float Bus::Volume() const {
    const auto m = mixer_.lock();
    return m ? m->BusVolume(index_) : 0.0f;
}

float Bus::EffectiveVolume() const {
    const auto m = mixer_.lock();
    return m ? m->BusChainVolume(index_) : 0.0f;
}

}  // namespace engine
