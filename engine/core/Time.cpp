/*
 * Reads and writes the TimeState of the current engine, which is looked up anew on each call.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().inFixedStep ? fixedUnscaledDeltaTime() : T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::fixedUnscaledDeltaTime() {
    const auto& t = T();
    // At timeScale 0.5 a step of 0.02 covers 0.04 real seconds; at 0 the plain step length is
    // returned, which avoids dividing by zero.
    return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::clamp(scale, 0.0f, 100.0f);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step length positive for zero or negative input.
    T().fixedDeltaTime = std::max(seconds, 0.0001f);
}
double Time::time() {
    return T().time;
}
double Time::unscaledTime() {
    return T().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return T().realtimeSinceStartup;
}
int Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine
