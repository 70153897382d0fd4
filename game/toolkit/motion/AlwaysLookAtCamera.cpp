/*
 * Copies the direction of the camera's view rather than aiming at the camera's position, so
 * objects using it stay parallel to one another wherever they stand.
 */
#include "game/toolkit/motion/AlwaysLookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneCamera.h"

void AlwaysLookAtCamera::LateUpdate() {
    if (!_mainCamera) {
        engine::SceneCamera* cam = engine::SceneCamera::main();
        if (!cam) return;  // looked for again next frame
        // The transform is kept, so a later change of main camera is not followed while this
        // reference holds.
        _mainCamera = &cam->transform();
    }
    const engine::Transform& cam = *_mainCamera;
    if (const auto look = engine::TryLookRotation(cam.forward(), cam.up()))
        transform().SetRotation(*look);
}
