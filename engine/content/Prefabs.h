// Prefabs: object trees in content/prefabs/<name>.json (one root entry in the scene format; a
// name may have folders: "ui/Window"), and duplication of live objects.
//
// Each prefab has a template: its tree built once, on first use, in a private scene that is
// never loaded, so templates never run hooks. Reference fields that name a prefab
// ({"prefab": "Coin"}) point at its template, and Instantiate copies a template like any other
// object. The templates and the index reset with the engine.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct ObjectFile;

class Prefabs {
public:
    // Indexes content/prefabs/**/*.json under the content root (done on first use otherwise).
    static void Index();
    [[nodiscard]] static bool Has(std::string_view name);
    [[nodiscard]] static std::vector<std::string> Names();

    // A new instance of the prefab under `parent` (or at the root of the active scene), active
    // as the prefab root says; Awake runs at once when it lands active in a loaded scene.
    static GameObject& Instantiate(std::string_view name, Transform* parent = nullptr);

    // Duplicates a live object with its children and components. Fields are copied through
    // FieldVisitor; references that point inside the duplicated tree are remapped to the
    // copies, others are kept. Only declared fields are copied. Under `parent` the copy keeps the
    // original's local position, rotation and scale; without one it lands at the root of the
    // active scene at the original's world position and rotation. Every component type must be
    // registered (ComponentRegistry).
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

    // The prefab's template, built on first use.
    static GameObject& Template(std::string_view name);

    struct TemplatePlace {
        std::string name;  // prefab name
        std::string path;  // path below the template root; empty for the root
    };
    // Where `object` sits in a prefab template, or nothing when it is not part of one.
    [[nodiscard]] static std::optional<TemplatePlace> TemplateOf(const GameObject& object);

    // The parsed, checked definition of a prefab (and of the prefabs it instantiates).
    static std::shared_ptr<const ObjectFile> Definition(std::string_view name);
};

}  // namespace engine
