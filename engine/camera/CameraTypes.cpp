/*
 * Enters the camera components in ComponentRegistry under fixed strings; content refers to those
 * strings, so they must stay stable even if a class is renamed.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterCameraTypes() {
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
    ComponentRegistry::Register<CameraTargetGroup>("CameraTargetGroup");
}

}  // namespace engine
