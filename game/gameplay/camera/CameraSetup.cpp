/*
 * Gives the controller and its targets the type names under which the component registry knows
 * them.
 */
#include "game/gameplay/camera/CameraSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/gameplay/camera/CameraTarget.h"

void RegisterGameplayCameraTypes() {
    engine::ComponentRegistry::Register<CameraController>("CameraController");
    engine::ComponentRegistry::Register<CameraTarget>("CameraTarget");
}
