/*
 * Builds live objects from parsed definitions in two phases. Create makes an inactive tree with
 * its components and queues their JSON fields in fields_; after any number of Create calls, Finish
 * reads the queue, resolves references and activates the roots. Reading waits until all objects
 * exist, so a reference may point to an object that comes later in the file. If either phase
 * throws, Abandon destroys what was made.
 */
#include "engine/content/ObjectTreeBuilder.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

GameObject& ObjectTreeBuilder::Create(const ObjectDefinition& def, const ObjectFile& file,
                                      Scene& scene, Transform* parent, Base base) {
    return Node(def, file, scene, parent, base, true);
}

GameObject& ObjectTreeBuilder::Node(const ObjectDefinition& def, const ObjectFile& file,
                                    Scene& scene, Transform* parent, Base base, bool top) {
    const bool instance = !def.prefab.empty();
    // For a plain entry, shape is the entry itself, so the fallbacks below change nothing; for an
    // instance it is the prefab's root, which fills in what the entry leaves out.
    const ObjectDefinition* shape = &def;
    const ObjectFile* shapeFile = &file;
    if (instance) {
        // Queued field tasks point into the prefab's JSON, so its definition is held here. The
        // caller's own file is not held and must live until Finish.
        keep_.push_back(Prefabs::Definition(def.prefab));
        shapeFile = keep_.back().get();
        shape = &shapeFile->objects.front();
    }
    GameObject& object =
        parent ? GameObject::Create(def.name.empty() ? shape->name : def.name, *parent)
               : GameObject::Create(def.name.empty() ? shape->name : def.name, scene);
    const bool active = def.active.value_or(shape->active.value_or(true));
    // A top object is switched off before it gets any component, and its wanted state is kept for
    // Finish. Objects below can take their own flag at once, because the inactive root keeps the
    // whole tree inactive.
    if (top) {
        object.SetActive(false);
        roots_.push_back({&object, active});
    } else {
        object.SetActive(active);
    }
    Transform& t = object.transform();
    // Each property is chosen separately: an instance that sets just the position keeps the
    // prefab's rotation and scale. If neither sets it, the new object's value stays.
    if (auto p = def.position ? def.position : shape->position) t.SetLocalPosition(*p);
    if (auto r = def.rotation ? def.rotation : shape->rotation) t.SetLocalEulerAngles(*r);
    if (auto s = def.scale ? def.scale : shape->scale) t.SetLocalScale(*s);
    // The prefab root's own flag counts too, but only where the instance is itself a root.
    if (top && !parent && (def.dontDestroyOnLoad || shape->dontDestroyOnLoad)) {
        surviving_.push_back(&object);
    }
    // With neither set, the tree being built is a prefab on its own, and its paths start at this
    // object. The base is passed on by value, so the children get it too.
    if (!base.scene && !base.root) base.root = &object;  // the root of a prefab file

    if (instance) {
        // Two bases are in play. Paths inside the prefab, and the "object" of an override, start
        // at the instance's root; references in the override's fields belong to the file that
        // wrote them and use its base. So "Mesh" is looked up below the instance, while a target
        // "Menu/Play" is looked up from the scene's roots.
        const Base inner{nullptr, &object};
        Contents(*shape, *shapeFile, scene, object, inner);
        // Runs after the prefab's contents, which must exist to be found and whose fields must be
        // queued first, and before the entry's own additions, which an override therefore cannot
        // reach.
        for (const OverrideDefinition& o : def.overrides) {
            const ContentLocation where{
                file.display, o.object.empty() ? def.path : def.path + "/" + o.object, o.component};
            GameObject& target =
                FindByPath(inner, o.object, {file.display, def.path, {}}, "overrides");
            Component* component = nullptr;
            for (const auto& c : target.components()) {
                // With several components of one type, the first one takes the override.
                if (ComponentRegistry::NameOf(*c) == o.component) {
                    component = c.get();
                    break;
                }
            }
            if (!component) where.Fail("", "no such component on the prefab instance");
            fields_.push_back({component, &o.fields, where, base});
        }
    }
    Contents(def, file, scene, object, base);
    return object;
}

void ObjectTreeBuilder::Contents(const ObjectDefinition& def, const ObjectFile& file, Scene& scene,
                                 GameObject& object, Base base) {
    for (const ComponentDefinition& c : def.components) {
        Component& component = object.AttachComponent(ComponentRegistry::Create(c.type));
        if (!c.enabled) component.SetEnabled(false);
        // Without fields there is no task, and Finish does not visit the component at all.
        if (!c.fields.empty()) {
            fields_.push_back({&component, &c.fields, {file.display, def.path, c.type}, base});
        }
    }
    for (const ObjectDefinition& child : def.children) {
        Node(child, file, scene, &object.transform(), base, false);
    }
}

// Tasks run in the order they were queued, so later ones win: if a prefab sets a speed of 1 and an
// override sets 3, the component ends with 3.
void ObjectTreeBuilder::Finish() {
    // Every object exists by now, so paths resolve as the fields are read. Resolving them later
    // would be unsafe: an override may read a list field again, reallocating the elements that
    // earlier references were written into.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Copied, so the reader and the handler below do not depend on the storage of fields_.
        FieldTask task = fields_[i];
        Component* component = task.component.Get();
        // The component may have been destroyed since it was queued.
        if (!component) continue;
        JsonFieldReader reader(
            *task.fields, task.location,
            [&](const Json& value, ReferenceSlot slot, const std::string& field) {
                // The slot's kind is tested before the JSON's form, because a string is an asset
                // name for one kind and an object path for the other. Null does not arrive here;
                // the reader deals with it.
                if (slot.kind == ReferenceSlot::Kind::Asset) {
                    AssignAsset(value, slot, task.location, field);
                } else if (value.is_object()) {
                    Assign(slot, PrefabTarget(value, task.location, field), task.location, field);
                } else if (value.is_string()) {
                    Assign(slot,
                           FindByPath(task.base, value.get<std::string>(), task.location, field),
                           task.location, field);
                } else {
                    task.location.Fail(field,
                                       "expected an object path, {\"prefab\": name} or "
                                       "null, got " +
                                           DescribeJson(value));
                }
            });
        component->Fields(reader);
        // Run for each task, so a misspelt field is reported with the location of the component or
        // override that holds it.
        reader.Finish();
    }
    fields_.clear();
    // Activation comes after the last field is read, so a bad field stops the build while the
    // roots are still inactive. Activating one root may destroy another, hence the check.
    for (const HeldRoot& root : roots_) {
        if (GameObject* o = root.object.Get()) o->SetActive(root.active);
    }
}

void ObjectTreeBuilder::Abandon() {
    for (const HeldRoot& root : roots_) {
        if (GameObject* o = root.object.Get()) DestroyImmediate(*o);
    }
    roots_.clear();
    fields_.clear();
    // Cleared as well, so Surviving() does not offer objects that were just destroyed.
    surviving_.clear();
}

std::vector<Ref<GameObject>> ObjectTreeBuilder::Roots() const {
    std::vector<Ref<GameObject>> out;
    for (const HeldRoot& r : roots_) out.push_back(r.object);
    return out;
}

// Goes down one name at a time, starting from the scene's roots or from the children of base.root.
// Without a root, base.scene must be set.
GameObject& ObjectTreeBuilder::FindByPath(const Base& base, const std::string& path,
                                          const ContentLocation& location,
                                          const std::string& field) {
    if (base.root && path.empty()) return *base.root;
    if (path.empty()) location.Fail(field, "empty object path");
    GameObject* current = nullptr;
    std::size_t start = 0;
    // For "Menu/Play", the first pass takes "Menu" and sets start to 5, the second takes "Play"
    // and sets it to 10, past the length of 9. With <=, a trailing slash as in "Menu/" still gets
    // a pass, which looks for an empty name.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, slash - start);
        std::vector<GameObject*> candidates;
        if (!current && !base.root) {
            candidates = base.scene->GetRootGameObjects();
        } else {
            for (Transform* c : (current ? current : base.root)->transform().children()) {
                candidates.push_back(&c->gameObject());
            }
        }
        GameObject* found = nullptr;
        // The search goes on after a match, so that two siblings with the same name are an error
        // instead of a silent choice of the first.
        for (GameObject* c : candidates) {
            if (c->GetName() != part) continue;
            if (found) {
                location.Fail(field, "object path \"" + path +
                                         "\" is ambiguous: several objects "
                                         "are named \"" +
                                         std::string(part) + "\"");
            }
            found = c;
        }
        if (!found) {
            location.Fail(field, "no object at path \"" + path + "\"" +
                                     (base.root ? " (relative to the prefab root)" : ""));
        }
        current = found;
        start = slash + 1;
    }
    return *current;
}

namespace {
// The wanted type as shown in error lines. A component type without a registered name falls back
// to its short type name.
std::string DeclaredName(const ReferenceSlot& slot) {
    if (slot.kind == ReferenceSlot::Kind::Asset) return AssetTypes::NameOf(slot.type);
    if (const std::string* name = ComponentRegistry::RegisteredName(slot.type)) return *name;
    return std::string(ShortTypeName(FullTypeName(slot.type)));
}
}  // namespace

void ObjectTreeBuilder::Assign(const ReferenceSlot& slot, GameObject& object,
                               const ContentLocation& location, const std::string& field) {
    if (slot.kind == ReferenceSlot::Kind::GameObject) {
        slot.set(slot.ref, &object);
        return;
    }
    if (slot.kind == ReferenceSlot::Kind::Asset) {
        location.Fail(field, "expected an asset name, got an object");
    }
    // The slot itself decides whether a component fits: set returns false for a wrong type and the
    // next is tried. With several that fit, the first in the object's order is taken.
    for (const auto& c : object.components()) {
        if (slot.set(slot.ref, c.get())) return;
    }
    location.Fail(
        field, "object \"" + object.GetPath() + "\" has no " + DeclaredName(slot) + " component");
}

// Gives an object of the prefab's template, not of an instance in the scene. Without "path", the
// empty string makes FindByPath return the template's root.
GameObject& ObjectTreeBuilder::PrefabTarget(const Json& value, const ContentLocation& location,
                                            const std::string& field) {
    auto prefab = value.find("prefab");
    if (prefab == value.end() || !prefab->is_string()) {
        location.Fail(field,
                      "expected {\"prefab\": name[, \"path\": inside]}, got " + value.dump());
    }
    std::string inside;
    for (const auto& [key, v] : value.items()) {
        if (key == "prefab") continue;
        if (key != "path" || !v.is_string()) {
            location.Fail(field,
                          "expected {\"prefab\": name[, \"path\": inside]}, got " + value.dump());
        }
        inside = v.get<std::string>();
    }
    const std::string name = prefab->get<std::string>();
    // Tested before Template is called, so that the error names the field holding the reference.
    if (!Prefabs::Has(name)) location.Fail(field, "no prefab named \"" + name + "\"");
    GameObject& root = Prefabs::Template(name);
    return FindByPath({nullptr, &root}, inside, location, field);
}

void ObjectTreeBuilder::AssignAsset(const Json& value, const ReferenceSlot& slot,
                                    const ContentLocation& location, const std::string& field) {
    if (!value.is_string()) {
        location.Fail(field, "expected an asset name or null, got " + DescribeJson(value));
    }
    const std::string name = value.get<std::string>();
    Asset* asset = AssetDatabase::FindAsset(name);
    if (!asset) location.Fail(field, "no asset named \"" + name + "\"");
    // The name was found, so a refusal here means an asset of another type; the message gives both
    // types.
    if (!slot.set(slot.ref, asset)) {
        location.Fail(field, "asset \"" + name + "\" is a " + AssetTypes::NameOf(*asset) +
                                 ", not a " + DeclaredName(slot));
    }
}

}  // namespace engine
