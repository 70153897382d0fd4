#include "game/services/audio/MainAudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Transform.h"

void MainAudioListener::LateUpdate() {
    // Without an audio system there is nothing to hear from: scene tests may run without one.
    if (engine::AudioSystem* audio = engine::AudioService::Find()) {
        audio->SetListener(transform().position(), transform().rotation());
    }
}
