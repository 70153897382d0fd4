// Frame time of the running engine. Scaled ("game") time stands still while timeScale is 0;
// unscaled ("real") time does not. Inside a fixed step, deltaTime reads the fixed step length.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;                   // seconds of game time in this frame (scaled, clamped)
    float unscaledDeltaTime = 0;           // seconds of real time in this frame (clamped)
    float timeScale = 1;                   // 0..100; 0 pauses game time
    float fixedDeltaTime = 0.02f;          // seconds of game time per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // clamp on a very long frame, seconds
    double time = 0;                       // game seconds since start, at the start of this frame
    double unscaledTime = 0;               // real seconds since start, at the start of this frame
    double fixedTime = 0;                  // game seconds of completed fixed steps
    double realtimeSinceStartup = 0;
    int frameCount = 0;  // frames started so far
    bool inFixedStep = false;
};

// Static view of the current engine's time, named as game code reads it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static int frameCount();
};

}  // namespace engine
