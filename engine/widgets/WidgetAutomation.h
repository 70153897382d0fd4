// Driving the interface from automation scripts: press and release a button by its scene path,
// as a finger would, without going through hit testing.
#pragma once

#include <string>

namespace engine {

class GameObject;

// The object at `path` ("Canvas/Main/PlayButton", the first name being a root object) in any
// loaded scene, the scene that survives loads included; null when there is none.
GameObject* FindObjectByPath(const std::string& path);

// Presses and releases the button of the object at `path`. False, with `error` saying why, when
// there is no such object, it is not active and visible (under an enabled canvas, no canvas group
// above it fully transparent), it has no button, or the button is not interactable.
bool ClickButtonAt(const std::string& path, std::string& error);

}  // namespace engine
