/*
 * Sets the target frame rate from the display once, on Awake.
 */
#include "game/flow/TargetFrameRate.h"

#include "engine/platform/Application.h"

void TargetFrameRate::Awake() {
    engine::Application::SetTargetFrameRate(engine::Application::DisplayRefreshRate());
}
