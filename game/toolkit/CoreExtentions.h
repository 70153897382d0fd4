// Routine helpers and the small general helpers the game calls: start a routine in a caller-owned
// slot, delayed calls, 0-to-1 stepped progress, endless per-frame effects, random picks, nearest
// target and angle conversions.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/toolkit/DeltaTimeType.h"

// The routine last started for one activity of a component (or nothing). Starting a new one
// through PlayCoroutine stops the old; the slot keeps a finished routine until the next start,
// and stopping a finished routine does nothing.
using RoutineSlot = engine::RoutineHandle;

namespace CoreExtentions {

inline constexpr const char* kInactiveHostMessage =
    "El objeto está desactivado o el componente disabled.";
inline constexpr const char* kEmptyListMessage = "List is empty";

// Stops what `rutine` holds, makes a new routine with `rutineMethod`, stores it in the slot and
// starts it on `source` (its first step runs inside this call, with the slot already set).
// An inactive or disabled `source` is an error, and then nothing changes.
void PlayCoroutine(engine::Component& source, RoutineSlot& rutine,
                   const std::function<engine::Routine()>& rutineMethod);

// Calls `callback` after `waitTime` seconds (real or game time) through PlayCoroutine, so a
// second call on the same slot cancels the pending call of the first.
void WaitAndExecute(engine::Component& source, RoutineSlot& rutine, float waitTime, bool isRealTime,
                    std::function<void()> callback);

// Built, not started. Resumes in the first frame in which the time has passed, calls back, ends.
engine::Routine WaitAndExecuteRutine(engine::Component& source, float waitTime, bool isRealTime,
                                     std::function<void()> callback);

// Built, not started. step(0) at start, then step(t) each frame with t growing by the time
// source / duration, and finally step(1) exactly, followed by the optional callback.
engine::Routine CreateQuickSteppedRutine(engine::Component& source, float duration,
                                         DeltaTimeType deltaTime, std::function<void(float)> step,
                                         std::function<void()> callback = nullptr);

// Built, not started. From the next frame on, calls stepAnimation with the frame's time source
// value, every frame, until stopped or its host goes away.
engine::Routine NonStopAnimation(engine::Component& source, DeltaTimeType deltaTime,
                                 std::function<void(float)> stepAnimation);

template <class T>
const T& GetRandom(const std::vector<T>& list) {
    if (list.empty()) throw engine::GameError(kEmptyListMessage);
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A random integer from x (x + 1 without the bottom) to y (included only with the top).
int GetRandom(engine::Vector2Int value, bool includeBottom, bool includeTop);
// Linear interpolation from x to y by a uniform fraction in [0, 1]; x may exceed y.
float GetRandomBetweenXY(engine::Vector2 value);

// Index of the target nearest to `source` (3D distance); ties keep the earlier; empty gives -1.
int GetIndexOfClosest(const engine::Transform& source,
                      const std::vector<engine::Transform*>& targets);

// Degrees from -180 to 180 of the normalised vector; the zero vector gives 0.
float AsAngle(engine::Vector2 source);
engine::Vector2 AsVector(float degree);
// x to y by t clamped to [0, 1].
float GetLerp(engine::Vector2 startPos, float t);

template <class T>
const T& Last(const std::vector<T>& array) {
    if (array.empty()) throw engine::GameError("Last of an empty array");
    return array.back();
}

}  // namespace CoreExtentions
