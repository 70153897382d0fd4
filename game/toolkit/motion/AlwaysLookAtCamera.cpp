/*
 * Copies the main camera's orientation onto the object each frame, keeping the camera's transform
 * between frames and searching again only while that reference is empty.
 */
#include "game/toolkit/motion/AlwaysLookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneCamera.h"

void AlwaysLookAtCamera::LateUpdate() {
    if (!mainCamera_) {
        engine::SceneCamera* cam = engine::SceneCamera::main();
        if (!cam) return;  // looked for again next frame
        mainCamera_ = &cam->transform();
    }
    const engine::Transform& cam = *mainCamera_;
    // No rotation is set when the camera's axes yield none.
    if (const auto look = engine::TryLookRotation(cam.forward(), cam.up()))
        transform().SetRotation(*look);
}
