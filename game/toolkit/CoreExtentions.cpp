/*
 * Coroutine-based delays and stepped progress, plus stateless helpers for random picks, nearest
 * target and angles. Timed work goes through PlayCoroutine, which lets a slot hold one routine at
 * a time; WaitAndExecute builds its waiting routine and hands it over there. The routine builders
 * only create coroutines, so their bodies, argument checks included, run once a host starts them.
 */
#include "game/toolkit/CoreExtentions.h"

#include <cmath>
#include <limits>

#include "engine/math/VectorMath.h"

namespace CoreExtentions {

void PlayCoroutine(engine::Component& source, RoutineSlot& rutine,
                   const std::function<engine::Routine()>& rutineMethod) {
    // Checked before Stop, so a refused start leaves the routine already in the slot running.
    if (!source.isActiveAndEnabled()) throw engine::GameError(kInactiveHostMessage);
    rutine.Stop();
    // The new routine goes into the slot before its first step runs, so that step can already
    // see (or stop) it through the slot.
    source.StartCoroutine(rutineMethod(), &rutine);
}

void WaitAndExecute(engine::Component& source, RoutineSlot& rutine, float waitTime, bool isRealTime,
                    std::function<void()> callback) {
    // The lambda is no coroutine itself; it only builds one. WaitAndExecuteRutine takes its
    // callback by value, so the coroutine keeps its own copy after this lambda is gone.
    PlayCoroutine(source, rutine, [&source, waitTime, isRealTime, cb = std::move(callback)] {
        return WaitAndExecuteRutine(source, waitTime, isRealTime, cb);
    });
}

engine::Routine WaitAndExecuteRutine(engine::Component& /*source*/, float waitTime, bool isRealTime,
                                     std::function<void()> callback) {
    if (!callback) throw engine::GameError("WaitAndExecute needs a callback");
    if (isRealTime) {
        co_await engine::WaitForSecondsRealtime{waitTime};
    } else {
        co_await engine::WaitForSeconds{waitTime};
    }
    callback();
}

engine::Routine CreateQuickSteppedRutine(engine::Component& /*source*/, float duration,
                                         DeltaTimeType deltaTime, std::function<void(float)> step,
                                         std::function<void()> callback) {
    if (!step) throw engine::GameError("CreateQuickSteppedRutine needs a step");
    const DeltaTimeReader read = GetDeltaTimeReader(deltaTime);
    float t = 0;
    step(0);
    co_await engine::NextFrame{};
    while (true) {
        // A duration of 0 or less jumps straight to the end, one frame after step(0). With
        // duration 0.25 and frames of 0.1 s, the steps are 0, 0.4, 0.8, then exactly 1 in place of
        // 1.2.
        t = duration > 0 ? t + read() / duration : 1.0f;
        if (t < 1) {
            step(t);
            co_await engine::NextFrame{};
            continue;
        }
        step(1);
        if (callback) callback();
        co_return;
    }
}

engine::Routine NonStopAnimation(engine::Component& /*source*/, DeltaTimeType deltaTime,
                                 std::function<void(float)> stepAnimation) {
    const DeltaTimeReader read = GetDeltaTimeReader(deltaTime);
    while (true) {
        // Waits first, so no step happens in the frame that starts the routine.
        co_await engine::NextFrame{};
        stepAnimation(read());
    }
}

int GetRandom(engine::Vector2Int value, bool includeBottom, bool includeTop) {
    // For (1, 4) without the bottom but with the top, this asks for Range(2, 5), giving 2, 3 or 4.
    const int low = includeBottom ? value.x : value.x + 1;
    const int highExclusive = includeTop ? value.y + 1 : value.y;
    return engine::Random::Range(low, highExclusive);
}

float GetRandomBetweenXY(engine::Vector2 value) {
    return engine::LerpUnclamped(value.x, value.y, engine::Random::Value());
}

int GetIndexOfClosest(const engine::Transform& source,
                      const std::vector<engine::Transform*>& targets) {
    const engine::Vector3 from = source.position();
    float best = std::numeric_limits<float>::max();
    int index = -1;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Entries are dereferenced unchecked, so the list must hold no null pointers.
        const float d = engine::Distance(from, targets[i]->position());
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

float AsAngle(engine::Vector2 source) {
    const float length = engine::Length(source);
    // Nearly zero vectors count as zero too, which keeps the division below well defined.
    if (length < 1e-5f) return 0;
    const engine::Vector2 n = source / length;
    return std::atan2(n.y, n.x) * engine::kRad2Deg;
}

engine::Vector2 AsVector(float degree) {
    const float r = degree * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// The vector is a pair of end values, not a position: (2, 6) with t 0.25 gives 3.
float GetLerp(engine::Vector2 startPos, float t) {
    return engine::Lerp(startPos.x, startPos.y, t);
}

}  // namespace CoreExtentions
