// The scene singleton that plays the main theme through its emitter; the gameplay and bonus
// level states start and stop it. Destroying it stops the theme.
#pragma once

#include "engine/core/Ref.h"
#include "game/bases/MonoSingleton.h"
#include "game/services/audio/AudioEventEmitter.h"

class MainThemePlayer : public MonoSingleton<MainThemePlayer> {
public:
    engine::Ref<AudioEventEmitter> audioEvent;  // holds the main theme

    // Play is an error naming the object when it has no emitter; Stop without one does nothing.
    void Play();
    void Stop();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;
};
