// Scene and prefab files parsed into plain definitions, with their structure checked once before
// anything is built. An object entry:
//
//   { "name": "Play", "active": true, "position": [0, 1, 0], "rotation": [0, 90, 0] (Euler
//     degrees), "scale": [1, 1, 1], "dontDestroyOnLoad": false (roots only),
//     "components": [ { "type": "Button", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ],
//     "prefab": "Coin" (optional: an instance of content/prefabs/Coin.json; the members above
//        then override the prefab root's, and components and children are added to it),
//     "overrides": [ { "object": "Mesh" (path inside the instance; omitted: its root),
//                      "component": "Spinner", "fields": { ... } } ] (prefab instances only) }
//
// A scene file is { "objects": [ entries ] }; a prefab file is one entry (its root).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/math/Math.h"

namespace engine {

struct ComponentDefinition {
    std::string type;  // registered component type
    bool enabled = true;
    Json fields = Json::object();
};

struct OverrideDefinition {
    std::string object;  // path inside the prefab instance; empty for its root
    std::string component;
    Json fields = Json::object();
};

struct ObjectDefinition {
    std::string name;  // empty only for a prefab instance that keeps the prefab root's name
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;  // Euler degrees
    std::optional<Vector3> scale;
    bool dontDestroyOnLoad = false;
    std::vector<ComponentDefinition> components;
    std::vector<ObjectDefinition> children;
    std::string prefab;
    std::vector<OverrideDefinition> overrides;
    std::string path;  // path of the entry inside its file, for error lines
};

struct ObjectFile {
    std::filesystem::path file;
    std::string display;  // "content/scenes/First.json"
    std::vector<ObjectDefinition> objects;
};

// Reads and checks a scene file: every object entry, registered component types, and the prefabs
// it instantiates (which must exist and be valid). Throws GameError naming file, object, field.
std::shared_ptr<const ObjectFile> ParseSceneFile(const std::filesystem::path& file);
// Reads and checks a prefab file (one root entry).
std::shared_ptr<const ObjectFile> ParsePrefabFile(const std::filesystem::path& file);

}  // namespace engine
