/*
 * Turns the JSON of a scene or prefab file into ObjectDefinition trees and throws GameError at the
 * first structural mistake. Parser::Object handles one entry and calls itself for children, with
 * Component and Override for the lists inside. Component field values are copied unread: whether a
 * field exists and has the right type shows when ObjectTreeBuilder reads them. For scenes, the
 * prefabs named by the entries are loaded as well once the whole file is parsed.
 */
#include "engine/content/ObjectDefinition.h"

#include <algorithm>
#include <array>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"

namespace engine {

namespace {

// Holds just the file's display name for error lines; the state of an entry travels in the
// arguments and in the definition being filled.
class Parser {
public:
    explicit Parser(std::string display) : display_(std::move(display)) {}

    ObjectDefinition Object(const Json& j, const std::string& parentPath, bool isRoot,
                            std::size_t index, const char* listName) {
        // Members are read in an order that serves the error lines: prefab and name come first
        // because they make up def.path, which names the object in the later messages.
        ObjectDefinition def;
        // Until the name is known, the entry is named by its place in the list.
        std::string where = parentPath.empty()
                                ? std::string(listName) + "[" + std::to_string(index) + "]"
                                : parentPath + "/" + listName + "[" + std::to_string(index) + "]";
        // An unnamed entry shows as "objects[2]" at the top or "Menu/children[0]" below Menu.
        if (!j.is_object()) FailAt(where, "", "expected an object, got " + DescribeJson(j));

        def.prefab = OptionalString(j, "prefab", where);
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string())
                FailAt(where, "name", "expected a string, got " + DescribeJson(*it));
            def.name = it->get<std::string>();
            if (def.name.empty()) FailAt(where, "name", "must not be empty");
            // A slash separates the parts of an object path, so an object with one in its name
            // could not be found by ObjectTreeBuilder::FindByPath.
            if (def.name.find('/') != std::string::npos) {
                FailAt(where, "name", "must not contain '/'");
            }
        } else if (def.prefab.empty()) {
            FailAt(where, "name", "missing");
        }
        // A prefab instance without a name is shown under the prefab's name. The live object takes
        // the name of the prefab's root instead, so this path suits messages, not lookups.
        const std::string shown = def.name.empty() ? def.prefab : def.name;
        def.path = parentPath.empty() ? shown : parentPath + "/" + shown;

        static constexpr std::array kKnown = {
            "name",       "active",   "position", "rotation", "scale", "dontDestroyOnLoad",
            "components", "children", "prefab",   "overrides"};
        // An unlisted key is an error, so a misspelt "postion" is reported instead of being
        // ignored. A new member has to be added to kKnown as well as read below.
        for (const auto& [key, value] : j.items()) {
            if (std::find(kKnown.begin(), kKnown.end(), key) == kKnown.end()) {
                FailAt(def.path, key, "unknown member of an object entry");
            }
        }
        // Left unset when absent, which differs from true: the builder then takes the prefab
        // root's value, and true if that is unset too. Position, rotation and scale stay unset in
        // the same way.
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) FailAt(def.path, "active", Expected("true or false", *it));
            def.active = it->get<bool>();
        }
        def.position = OptionalVector(j, "position", def.path);
        def.rotation = OptionalVector(j, "rotation", def.path);
        def.scale = OptionalVector(j, "scale", def.path);
        if (auto it = j.find("dontDestroyOnLoad"); it != j.end()) {
            if (!it->is_boolean()) {
                FailAt(def.path, "dontDestroyOnLoad", Expected("true or false", *it));
            }
            def.dontDestroyOnLoad = it->get<bool>();
            // An explicit false is accepted on a child; true is refused.
            if (def.dontDestroyOnLoad && !isRoot) {
                FailAt(def.path, "dontDestroyOnLoad", "only root objects can survive scene loads");
            }
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) FailAt(def.path, "components", Expected("an array", *it));
            for (std::size_t i = 0; i < it->size(); ++i) {
                def.components.push_back(Component((*it)[i], def.path, i));
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) FailAt(def.path, "children", Expected("an array", *it));
            // Depth first, with isRoot false, so each child's path extends the finished path of
            // its parent.
            for (std::size_t i = 0; i < it->size(); ++i) {
                def.children.push_back(Object((*it)[i], def.path, false, i, "children"));
            }
        }
        if (auto it = j.find("overrides"); it != j.end()) {
            // The presence of the member counts: even an empty array is refused on an entry
            // without a prefab.
            if (def.prefab.empty()) {
                FailAt(def.path, "overrides", "only prefab instances have overrides");
            }
            if (!it->is_array()) FailAt(def.path, "overrides", Expected("an array", *it));
            for (std::size_t i = 0; i < it->size(); ++i) {
                def.overrides.push_back(Override((*it)[i], def.path, i));
            }
        }
        // Checks here that the prefab exists, not that its content is valid; ParseSceneFile loads
        // it for that.
        if (!def.prefab.empty() && !Prefabs::Has(def.prefab)) {
            FailAt(def.path, "prefab", "no prefab named \"" + def.prefab + "\"");
        }
        return def;
    }

private:
    // Builds lines such as: content/scenes/First.json: object "Menu/Play": "scale": expected an
    // array of 3 numbers, got ... An empty member leaves out the middle part.
    [[noreturn]] void FailAt(const std::string& object, std::string_view member,
                             const std::string& what) const {
        std::string line = display_ + ": object \"" + object + "\"";
        if (!member.empty()) line += ": \"" + std::string(member) + "\"";
        throw GameError(line + ": " + what);
    }

    static std::string Expected(const char* what, const Json& got) {
        return std::string("expected ") + what + ", got " + DescribeJson(got);
    }

    // An empty string is an error, so an empty result can only mean that the key is absent. Object
    // relies on this when it tests def.prefab.empty().
    std::string OptionalString(const Json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return {};
        if (!it->is_string() || it->get<std::string>().empty()) {
            FailAt(where, key, Expected("a non-empty string", *it));
        }
        return it->get<std::string>();
    }

    // Takes exactly three numbers, and integers count: [0, 90, 0] is valid, [0, 90] is not. Null
    // is an error too, not another way to leave the member out.
    std::optional<Vector3> OptionalVector(const Json& j, const char* key,
                                          const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        if (!it->is_array() || it->size() != 3 ||
            !std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_number(); })) {
            FailAt(where, key, Expected("an array of 3 numbers", *it));
        }
        return Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    }

    ComponentDefinition Component(const Json& j, const std::string& object, std::size_t index) {
        // Until the type is known, errors name the entry by its place, such as "components[1]";
        // after that, the type itself goes into the location.
        const std::string member = "components[" + std::to_string(index) + "]";
        if (!j.is_object()) FailAt(object, member, Expected("an object", j));
        ComponentDefinition def;
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            FailAt(
                object, member,
                type == j.end() ? std::string("\"type\" missing") : Expected("a type name", *type));
        }
        def.type = type->get<std::string>();
        const ContentLocation at{display_, object, def.type};
        // Tested before the registry lookup so that the author gets this hint and not a general
        // message about the type.
        if (def.type == "Transform") {
            at.Fail("", "set position, rotation and scale on the object instead");
        }
        if (!ComponentRegistry::Has(def.type)) at.Fail("", "unknown component type");
        for (const auto& [key, value] : j.items()) {
            // Already read above, since the checks in this loop need the type for their error
            // lines.
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    at.Fail("", "\"enabled\": " + Expected("true or false", value));
                def.enabled = value.get<bool>();
            } else if (key == "fields") {
                if (!value.is_object()) at.Fail("", "\"fields\": " + Expected("an object", value));
                def.fields = value;
            } else {
                at.Fail("", "unknown member \"" + key + "\" (expected type, enabled, fields)");
            }
        }
        return def;
    }

    // Checks the form of an override only. Whether the object path and the component exist can be
    // told once the instance is built, in ObjectTreeBuilder::Node.
    OverrideDefinition Override(const Json& j, const std::string& object, std::size_t index) {
        const std::string member = "overrides[" + std::to_string(index) + "]";
        if (!j.is_object()) FailAt(object, member, Expected("an object", j));
        OverrideDefinition def;
        for (const auto& [key, value] : j.items()) {
            if (key == "object") {
                if (!value.is_string())
                    FailAt(object, member + ".object", Expected("a path", value));
                def.object = value.get<std::string>();
            } else if (key == "component") {
                if (!value.is_string()) {
                    FailAt(object, member + ".component", Expected("a type name", value));
                }
                def.component = value.get<std::string>();
            } else if (key == "fields") {
                if (!value.is_object())
                    FailAt(object, member + ".fields", Expected("an object", value));
                def.fields = value;
            } else {
                FailAt(object, member,
                       "unknown member \"" + key + "\" (expected object, component, fields)");
            }
        }
        // Covers both an absent "component" and an empty string. "object" may be missing, which
        // means the instance's root, and missing "fields" leave an empty object.
        if (def.component.empty()) FailAt(object, member + ".component", "missing");
        return def;
    }

    std::string display_;
};

}  // namespace

// The definitions hold copies of the JSON they need, so the parsed document can go when this
// returns.
std::shared_ptr<const ObjectFile> ParseSceneFile(const std::filesystem::path& file) {
    auto out = std::make_shared<ObjectFile>();
    out->file = file;
    out->display = ContentPaths::DisplayPath(file);
    const Json j = ReadContentJson(file);
    if (!j.is_object()) throw GameError(out->display + ": expected an object with \"objects\"");
    // Unknown members are looked for first, so a file with "object" in place of "objects" is told
    // about the wrong key rather than a missing array.
    for (const auto& [key, value] : j.items()) {
        if (key != "objects") {
            throw GameError(out->display + ": unknown member \"" + key + "\" (expected objects)");
        }
    }
    auto objects = j.find("objects");
    if (objects == j.end() || !objects->is_array()) {
        throw GameError(out->display + ": \"objects\" must be an array");
    }
    Parser parser(out->display);
    for (std::size_t i = 0; i < objects->size(); ++i) {
        out->objects.push_back(parser.Object((*objects)[i], "", true, i, "objects"));
    }
    // Instantiated prefabs are checked too, so that a bad prefab fails the scene's load up front.
    std::vector<const ObjectDefinition*> stack;
    // The pointers stay valid because the definitions are no longer changed from here on. Children
    // are pushed too, since an instance can sit at any depth.
    for (const auto& o : out->objects) stack.push_back(&o);
    while (!stack.empty()) {
        const ObjectDefinition* d = stack.back();
        stack.pop_back();
        // Called for its errors; the returned definition is dropped here, and the builder asks for
        // it again.
        if (!d->prefab.empty()) Prefabs::Definition(d->prefab);
        for (const auto& c : d->children) stack.push_back(&c);
    }
    return out;
}

std::shared_ptr<const ObjectFile> ParsePrefabFile(const std::filesystem::path& file) {
    auto out = std::make_shared<ObjectFile>();
    out->file = file;
    out->display = ContentPaths::DisplayPath(file);
    const Json j = ReadContentJson(file);
    Parser parser(out->display);
    // The whole document is the root entry, shown as "root[0]" until its name is known. It leaves
    // exactly one object in the list, which ObjectTreeBuilder takes with front().
    out->objects.push_back(parser.Object(j, "", true, 0, "root"));
    return out;
}

}  // namespace engine
