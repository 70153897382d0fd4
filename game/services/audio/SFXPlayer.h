// Plays a sound emitter: at its start when `onStart` is set, or when asked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/audio/AudioEventEmitter.h"

class SFXPlayer : public engine::Component {
public:
    engine::Ref<AudioEventEmitter> audioEvent;
    bool onStart = false;

    // An error naming the object when it has no emitter.
    void Play();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};
