// Time sources of the stepped routines: what a routine adds up once per rendered frame.
#pragma once

#include <cstdint>

enum class DeltaTimeType : std::int32_t {
    deltaTime = 0,               // the frame's game time (0 while paused)
    fixedDeltaTime = 1,          // the fixed step length in game time
    unscaledDeltaTime = 2,       // the frame's real time
    fixedUnscaledDeltaTime = 3,  // the fixed step length in real time
};

// Reads the chosen source now; any other value reads deltaTime. Readers are plain functions,
// made once, so a stepped routine allocates nothing for its time source.
using DeltaTimeReader = float (*)();
DeltaTimeReader GetDeltaTimeReader(DeltaTimeType type);
