// A fire-and-forget sound event, set on components as its event path ("event:/SFX/Coin").
#pragma once

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/math/Math.h"

struct OneShotSound {
    std::string id;  // the event path

    // Plays the event once at the world origin / at `position`; an error ("Id Is null") without
    // an event path. A path the sound bank does not have plays nothing (logged once per path).
    void Play() const;
    void Play(const engine::Vector3& position) const;

    void Fields(engine::FieldVisitor& v) { v.Field("id", id); }
};
