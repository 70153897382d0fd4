// Registers the scene's rendering components with the content loader ("Camera", "MeshRenderer",
// "LightAndFog") and gives the interface the main camera's projection for world points
// (markers over characters, world-space canvases).
#pragma once

namespace engine {

void RegisterSceneTypes();

}  // namespace engine
