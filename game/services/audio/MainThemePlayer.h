// The scene singleton that plays the main theme; the gameplay and bonus level states start and
// stop it. Destroying it stops the theme.
#pragma once

#include <string>

#include "engine/audio/AudioEmitter.h"
#include "game/flow/MonoSingleton.h"

class MainThemePlayer : public MonoSingleton<MainThemePlayer> {
public:
    std::string audioEvent;  // event path of the emitter holding the theme

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return _emitter.IsPlaying(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    engine::AudioEmitter _emitter;  // built on the first Play, rebuilt when audioEvent changes
};
