// An emitter on a scene object: plays its event from the object's position, at its start when
// `onStart` is set, or when asked. A looping event follows the object while it plays.
#pragma once

#include <string>

#include "engine/audio/AudioEmitter.h"
#include "engine/core/Component.h"

class SFXPlayer : public engine::Component {
public:
    std::string audioEvent;  // event path of the emitter
    bool onStart = false;

    void Play();
    [[nodiscard]] bool IsPlaying() const { return _emitter.IsPlaying(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::AudioEmitter _emitter;  // built on the first Play, rebuilt when audioEvent changes
};
