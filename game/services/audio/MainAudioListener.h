// Marks the one scene object that carries the audio listener (as a rule the main camera); the
// scene singleton rules keep it unique. The listener follows the object: after each frame's
// updates its position and rotation become where the game hears from.
#pragma once

#include "game/bases/MonoSingleton.h"

class MainAudioListener : public MonoSingleton<MainAudioListener> {
protected:
    void LateUpdate() override;
};
