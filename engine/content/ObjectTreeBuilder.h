// Builds object trees from definitions in two passes, so that fields may reference objects
// defined later in the file: (1) create every object and component (roots held inactive, so no
// hook runs during the build), (2) read every component's fields, resolving references by path
// (every object exists by then), to assets and to prefabs; then the roots get their active flags.
// A failed build is abandoned: the caller destroys what was created.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectDefinition.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class ObjectTreeBuilder {
public:
    // What paths in reference fields are relative to: the roots of a scene (scene files), or
    // one root object (prefab files; "" names the root itself).
    struct Base {
        Scene* scene = nullptr;
        GameObject* root = nullptr;
    };

    // Pass 1 for one entry: creates it under `parent`, or at the root of `scene`.
    GameObject& Create(const ObjectDefinition& def, const ObjectFile& file, Scene& scene,
                       Transform* parent, Base base);
    // Pass 2, then the roots get their active flags (hooks run then if their scene is
    // loaded).
    void Finish();
    // Destroys what was created; for a build that failed.
    void Abandon();

    // Roots whose entry (or prefab root) asks to survive scene loads.
    [[nodiscard]] const std::vector<Ref<GameObject>>& Surviving() const { return surviving_; }
    [[nodiscard]] std::vector<Ref<GameObject>> Roots() const;

    // The object at `path` from `base`; fails naming `location` and `field` when there is none
    // or when several siblings share a name on the way.
    static GameObject& FindByPath(const Base& base, const std::string& path,
                                  const ContentLocation& location, const std::string& field);
    // Points a GameObject or component reference at `object` (its first component of the
    // declared type); fails when it has none.
    static void Assign(const ReferenceSlot& slot, GameObject& object,
                       const ContentLocation& location, const std::string& field);
    // Resolves {"prefab": name[, "path": inside]} to the template object.
    static GameObject& PrefabTarget(const Json& value, const ContentLocation& location,
                                    const std::string& field);
    // Resolves an asset reference by name.
    static void AssignAsset(const Json& value, const ReferenceSlot& slot,
                            const ContentLocation& location, const std::string& field);

private:
    struct FieldTask {
        Ref<Component> component;
        const Json* fields;
        ContentLocation location;
        Base base;
    };
    struct HeldRoot {
        Ref<GameObject> object;
        bool active;
    };

    GameObject& Node(const ObjectDefinition& def, const ObjectFile& file, Scene& scene,
                     Transform* parent, Base base, bool top);
    void Contents(const ObjectDefinition& def, const ObjectFile& file, Scene& scene,
                  GameObject& object, Base base);

    std::vector<FieldTask> fields_;
    std::vector<HeldRoot> roots_;
    std::vector<Ref<GameObject>> surviving_;
    std::vector<std::shared_ptr<const ObjectFile>> keep_;  // prefab definitions in use
};

}  // namespace engine
