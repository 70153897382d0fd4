/*
 * Turns prefab names into live objects and duplicates object trees. A name leads from the file
 * index to a parsed definition and then to a template, with definitions and templates made on
 * demand and cached; an instance is a copy of the template. Copying lists the original tree,
 * creates all objects and components, then sends each component's fields through a JSON writer and
 * reader that redirect references to the copies. The caches share one state, which Index empties,
 * destroying the templates, so a reference to a template must not be kept across that call.
 */
#include "engine/content/Prefabs.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/ObjectDefinition.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct State {
    bool indexed = false;
    std::map<std::string, std::filesystem::path, std::less<>> files;
    std::map<std::string, std::shared_ptr<const ObjectFile>, std::less<>> definitions;
    std::set<std::string, std::less<>> parsing;  // prefabs being parsed, to catch self-nesting
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    // The reverse of templates, keyed by the address of the root. Template adds and removes
    // entries in both maps together.
    std::unordered_map<const GameObject*, std::string> templateNames;
    // Holds the templates. Never loaded, so nothing in it becomes active.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Prefabs", "");
};

Static<std::shared_ptr<State>> g_state;

State& Get() {
    if (!*g_state) g_state = std::make_shared<State>();
    State& s = **g_state;
    // Index sets the flag itself and does not call Get, so this cannot recurse. It refills the
    // existing state, which keeps `s` valid.
    if (!s.indexed) Prefabs::Index();
    return s;
}

void CheckNested(const ObjectDefinition& def) {
    // Called for its effect: it parses and caches the nested prefab, or throws. Definition calls
    // CheckNested in turn, so the check reaches every level of nesting.
    if (!def.prefab.empty()) Prefabs::Definition(def.prefab);
    for (const ObjectDefinition& child : def.children) CheckNested(child);
}

// The objects of a subtree in depth-first order, each with the index of its parent (-1 for the
// root). Taken before copying, so that a copy placed inside its own original is not copied too.
struct TreeNode {
    const GameObject* object;
    int parent;
};

// A parent is listed before its children. A root with children A and B, where A has a child C,
// gives the order root, A, C, B with parents -1, 0, 1, 0.
void Snapshot(const GameObject& object, int parent, std::vector<TreeNode>& out) {
    const int index = static_cast<int>(out.size());
    out.push_back({&object, parent});
    for (const Transform* child : object.transform().children()) {
        Snapshot(child->gameObject(), index, out);
    }
}

// Creates the objects and components of `nodes` under `root` (the copy of nodes[0]) and lists
// what maps to what.
void CopyTree(const std::vector<TreeNode>& nodes, GameObject& root,
              std::unordered_map<const Object*, Object*>& map,
              std::vector<std::pair<Component*, Component*>>& pairs) {
    std::vector<GameObject*> copies{&root};
    // Starts at 1 because the caller has already made the root copy. Parents come first in the
    // list, so copies[parent] exists when a child needs it.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const GameObject& original = *nodes[i].object;
        const Transform& from = original.transform();
        GameObject& copy = GameObject::Create(
            original.GetName(), copies[static_cast<std::size_t>(nodes[i].parent)]->transform());
        copy.SetActive(original.activeSelf());
        copy.transform().SetLocalPosition(from.localPosition());
        copy.transform().SetLocalRotation(from.localRotation());
        copy.transform().SetLocalScale(from.localScale());
        copies.push_back(&copy);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const GameObject& from = *nodes[i].object;
        GameObject& to = *copies[i];
        map[&from] = &to;
        map[&from.transform()] = &to.transform();
        for (const auto& c : from.components()) {
            // The copy already has its transform, which is mapped above and must not be attached a
            // second time.
            if (c.get() == &from.transform()) continue;
            const std::string* name = ComponentRegistry::RegisteredName(typeid(*c));
            if (!name) {
                throw GameError("Cannot duplicate \"" + from.GetPath() + "\": its component " +
                                ComponentRegistry::NameOf(*c) + " is not registered");
            }
            Component& copy = to.AttachComponent(ComponentRegistry::Create(*name));
            if (!c->enabled()) copy.SetEnabled(false);
            map[c.get()] = &copy;
            // Fields wait until the whole tree is mapped, since a component may refer to one that
            // comes later in the list.
            pairs.emplace_back(c.get(), &copy);
        }
    }
}

}  // namespace

void Prefabs::Index() {
    if (!*g_state) g_state = std::make_shared<State>();
    State& s = **g_state;
    for (auto& [name, root] : s.templates) {
        // A reference whose object is already gone tests false and is skipped.
        if (root) DestroyImmediate(*root);
    }
    s.templates.clear();
    s.templateNames.clear();
    s.files.clear();
    s.definitions.clear();
    const std::filesystem::path folder = ContentPaths::ContentRoot() / "prefabs";
    std::error_code ec;
    // With the error code, a missing folder means an empty index instead of an exception.
    if (std::filesystem::is_directory(folder, ec)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // The name is the path below the folder without its extension, with forward slashes on
            // every platform: prefabs/ui/Window.json becomes "ui/Window".
            std::filesystem::path name = e.path().lexically_relative(folder);
            name.replace_extension();
            s.files[name.generic_string()] = e.path();
        }
    }
    s.indexed = true;
}

bool Prefabs::Has(std::string_view name) {
    // Looks at the index only, so a file that would fail to parse still counts.
    return Get().files.contains(name);
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> out;
    for (const auto& [name, file] : Get().files) out.push_back(name);
    return out;
}

std::shared_ptr<const ObjectFile> Prefabs::Definition(std::string_view name) {
    State& s = Get();
    if (auto it = s.definitions.find(name); it != s.definitions.end()) return it->second;
    auto file = s.files.find(name);
    if (file == s.files.end()) throw GameError("No prefab named \"" + std::string(name) + "\"");
    // If A nests B and B nests A, the set holds A and B when A is asked for again, and the cycle
    // ends here instead of recursing without end.
    if (s.parsing.contains(name)) {
        throw GameError(ContentPaths::DisplayPath(file->second) + ": prefab \"" +
                        std::string(name) + "\" contains an instance of itself");
    }
    s.parsing.emplace(name);
    std::shared_ptr<const ObjectFile> def;
    try {
        def = ParsePrefabFile(file->second);
        CheckNested(def->objects.front());
    } catch (...) {
        // Removed on failure too, or the next request would be reported as self-nesting. The erase
        // goes through find because the set is searched with a string_view.
        s.parsing.erase(s.parsing.find(name));
        throw;
    }
    s.parsing.erase(s.parsing.find(name));
    // Cached only once the nested prefabs have passed as well.
    s.definitions.emplace(std::string(name), def);
    return def;
}

GameObject& Prefabs::Template(std::string_view name) {
    State& s = Get();
    // An entry whose object has been destroyed does not count, and the template is built again.
    if (auto it = s.templates.find(name); it != s.templates.end() && it->second) {
        return *it->second;
    }
    auto def = Definition(name);
    ObjectTreeBuilder builder;
    GameObject* root = nullptr;
    try {
        root = &builder.Create(def->objects.front(), *def, *s.scene, nullptr, {});
        // Listed before its fields are read, so that it may reference itself.
        s.templates[std::string(name)] = root;
        s.templateNames[root] = std::string(name);
        builder.Finish();
    } catch (...) {
        // Root is still null if Create threw, and then nothing was listed. Otherwise both entries
        // go before Abandon destroys the object they point to.
        if (root) {
            s.templates.erase(s.templates.find(name));
            s.templateNames.erase(root);
        }
        builder.Abandon();
        throw;
    }
    return *root;
}

std::optional<Prefabs::TemplatePlace> Prefabs::TemplateOf(const GameObject& object) {
    // Reads the state directly instead of through Get, so asking about an object does not trigger
    // indexing.
    if (!*g_state) return std::nullopt;
    State& s = **g_state;
    const GameObject& root = object.transform().root().gameObject();
    auto it = s.templateNames.find(&root);
    if (it == s.templateNames.end()) return std::nullopt;
    std::string path;
    // Walks up to the root, putting each name in front: Icon inside Panel gives "Icon", then
    // "Panel/Icon". The root's own name is left out.
    for (const Transform* t = &object.transform(); t != &root.transform(); t = t->parent()) {
        path = path.empty() ? t->gameObject().GetName() : t->gameObject().GetName() + "/" + path;
    }
    return TemplatePlace{it->second, path};
}

GameObject& Prefabs::Instantiate(std::string_view name, Transform* parent) {
    GameObject& copy = Instantiate(Template(name), parent);
    // The flag is read from the definition because copying does not carry it over. A copy placed
    // under a parent is left out.
    if (!parent && Definition(name)->objects.front().dontDestroyOnLoad) DontDestroyOnLoad(copy);
    return copy;
}

GameObject& Prefabs::Instantiate(const GameObject& original, Transform* parent) {
    std::vector<TreeNode> nodes;
    Snapshot(original, -1, nodes);
    GameObject& root = parent ? GameObject::Create(original.GetName(), *parent)
                              : GameObject::Create(original.GetName());
    // Held inactive while it is put together, so that hooks see a finished copy.
    root.SetActive(false);
    const Transform& from = original.transform();
    if (parent) {
        root.transform().SetLocalPosition(from.localPosition());
        root.transform().SetLocalRotation(from.localRotation());
    } else {
        // For an original at local x 2 under a plain parent at x 10, the copy gets x 12 here, but
        // x 2 in the branch above.
        root.transform().SetLocalPosition(from.position());
        root.transform().SetLocalRotation(from.rotation());
    }
    root.transform().SetLocalScale(from.localScale());
    try {
        std::unordered_map<const Object*, Object*> map;
        std::vector<std::pair<Component*, Component*>> pairs;
        CopyTree(nodes, root, map, pairs);
        for (auto& [source, target] : pairs) {
            std::vector<Object*> targets;
            JsonFieldWriter writer([&](const ReferenceSlot&, Object& to) {
                // A reference is written as its index in targets, starting at 0 for each
                // component. The reader turns the number back into the pointer, so no path or name
                // is needed.
                targets.push_back(&to);
                return Json(targets.size() - 1);
            });
            source->Fields(writer);
            const ContentLocation where{"duplicate of \"" + original.GetPath() + "\"",
                                        source->gameObject().GetPath(),
                                        ComponentRegistry::NameOf(*source)};
            JsonFieldReader reader(
                writer.Result(), where,
                [&](const Json& value, ReferenceSlot slot, const std::string& field) {
                    Object* to = targets.at(value.get<std::size_t>());
                    // Objects outside the copied tree are not in the map, and the reference stays
                    // on the original target.
                    if (auto it = map.find(to); it != map.end()) to = it->second;
                    if (!slot.set(slot.ref, to)) where.Fail(field, "reference cannot be copied");
                });
            target->Fields(reader);
            reader.Finish();
        }
    } catch (...) {
        // Destroying the root takes the partly built tree with it.
        DestroyImmediate(root);
        throw;
    }
    // Comes last because hooks may run here, and by now all fields are set. Only the original's
    // own flag counts, not whether its parents are active.
    root.SetActive(original.activeSelf());
    return root;
}

}  // namespace engine
