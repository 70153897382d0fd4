// A list of one-shot sounds that code plays by index (the monster plays entry 1 when it jumps
// and entry 2 when it kills).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/services/audio/OneShotSound.h"

class PlayWithEvent : public engine::Component {
public:
    std::vector<OneShotSound> clips;

    // Plays clips[index]; an index outside the list is an error naming the object and the index.
    void PlaySound(int index);

    void Fields(engine::FieldVisitor& v) override { v.Field("clips", clips); }
};
