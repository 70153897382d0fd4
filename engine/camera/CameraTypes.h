// Registers the virtual-camera module's component types with the content loader.
#pragma once

namespace engine {

void RegisterCameraTypes();

}  // namespace engine
