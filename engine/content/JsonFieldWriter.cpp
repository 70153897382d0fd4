/*
 * Turns visited fields into a JSON tree. Values and references all end in Put, which writes to the
 * container on top of stack_; Owned, BeginList and BeginStruct first Put a new container and then
 * push a pointer to it, so that later fields land inside. The pointers lead into root_, so a
 * nested container must be closed before its parent gets another value: growth of the parent could
 * move the child.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/Prefabs.h"

namespace engine {

namespace {
template <class V>
Json FloatArray(const V& v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(FloatJson(v[i]));
    return a;
}
}  // namespace

JsonFieldWriter::JsonFieldWriter(ReferenceEncoder encoder)
    : encoder_(encoder ? std::move(encoder) : ReferenceEncoder(&DefaultReference)) {
    // The root stays at the bottom of the stack for the writer's whole life, so Put has a
    // container to write to even before any Begin call.
    stack_.push_back(&root_);
}

Json JsonFieldWriter::Dump(Component& component) {
    JsonFieldWriter writer;
    component.Fields(writer);
    return writer.Result();
}

Json JsonFieldWriter::Dump(Asset& asset) {
    JsonFieldWriter writer;
    asset.Fields(writer);
    return writer.Result();
}

// A component is written as the path of its object, without its type; on reading,
// ObjectTreeBuilder::Assign picks the first component there that the slot accepts.
Json JsonFieldWriter::DefaultReference(const ReferenceSlot& slot, Object& target) {
    if (slot.kind == ReferenceSlot::Kind::Asset) return target.GetName();
    GameObject* object = dynamic_cast<GameObject*>(&target);
    if (!object) object = &static_cast<Component&>(target).gameObject();
    if (auto inside = Prefabs::TemplateOf(*object)) {
        Json j = {{"prefab", inside->name}};
        // A missing "path" means the template's root: the root of Coin gives {"prefab": "Coin"},
        // its child Mesh gives {"prefab": "Coin", "path": "Mesh"}.
        if (!inside->path.empty()) j["path"] = inside->path;
        return j;
    }
    return object->GetPath();
}

void JsonFieldWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    // List elements have no key, so the name is dropped inside an array.
    if (top.is_array()) {
        top.push_back(std::move(value));
    } else {
        top[std::string(name)] = std::move(value);
    }
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, int& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Put(name, FloatJson(value));
}
void JsonFieldWriter::Field(std::string_view name, double& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Put(name, FloatArray(value, 2));
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Put(name, FloatArray(value, 3));
}
void JsonFieldWriter::Field(std::string_view name, Vector4& value) {
    Put(name, FloatArray(value, 4));
}
void JsonFieldWriter::Field(std::string_view name, Vector2Int& value) {
    Put(name, Json::array({value.x, value.y}));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Put(name, Json::array({FloatJson(value.r), FloatJson(value.g), FloatJson(value.b),
                           FloatJson(value.a)}));
}

void JsonFieldWriter::Reference(std::string_view name, ReferenceSlot slot) {
    Object* target = slot.get(slot.ref);
    Put(name, target ? encoder_(slot, *target) : Json(nullptr));
}

void JsonFieldWriter::Owned(std::string_view name, OwnedSlot slot) {
    if (slot.empty(slot.owned)) {
        Put(name, Json(nullptr));
        return;
    }
    Put(name, Json::object({{"type", slot.typeName(slot.owned)}}));
    Json& top = *stack_.back();
    // The pointer must be to the value stored in the tree, not to the temporary given to Put. The
    // type's own fields then join "type" in the same object.
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    slot.fields(slot.owned, *this);
    stack_.pop_back();
}

std::size_t JsonFieldWriter::BeginList(std::string_view name, std::size_t currentSize) {
    Put(name, Json::array());
    Json& top = *stack_.back();
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return currentSize;
}

void JsonFieldWriter::EndList() {
    // The root is not popped, even by an End without a Begin.
    if (stack_.size() > 1) stack_.pop_back();
}

bool JsonFieldWriter::BeginStruct(std::string_view name) {
    Put(name, Json::object());
    Json& top = *stack_.back();
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return true;
}

void JsonFieldWriter::EndStruct() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace engine
