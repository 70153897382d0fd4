/*
 * Binds content type names to their C++ types and installs the projection that Canvas calls for
 * world points. It has to run before content using these names is loaded.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/LightAndFog.h"
#include "engine/scene/MaterialAsset.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/widgets/Canvas.h"

namespace engine {

void RegisterSceneTypes() {
    ComponentRegistry::Register<SceneCamera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LightAndFog>("LightAndFog");
    AssetTypes::Register<MaterialAsset>("Material");
    Canvas::SetWorldToScreen([](const Vector3& world) -> Vector2 {
        // Looked up on every call, so the projection follows a change of main camera. Without one,
        // the fallback matches Canvas's own.
        if (const SceneCamera* cam = SceneCamera::main()) {
            const Vector3 p = cam->WorldToScreenPoint(world);
            return {p.x, p.y};
        }
        return {world.x, world.y};
    });
}

}  // namespace engine
