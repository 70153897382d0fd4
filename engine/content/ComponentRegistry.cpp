/*
 * Keeps a shared table that links component names, C++ types and factories, and answers in both
 * directions: a name gives a new component, a type gives its name. Registration and lookups reach
 * the table through Get, which builds it on first use, so no set-up call has to come before them.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameError.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
using Table = detail::TypeRegistry<Component>;
Static<std::shared_ptr<Table>> g_table;

Table& Get() {
    if (!*g_table) g_table = std::make_shared<Table>();
    return **g_table;
}
}  // namespace

void ComponentRegistry::RegisterFactory(std::string name, const std::type_info& type,
                                        Factory factory) {
    if (type == typeid(Transform)) throw GameError("Transform is part of every object");
    Get().Add("Component", std::move(name), type, factory);
}

bool ComponentRegistry::Has(std::string_view name) {
    return Get().Has(name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto component = Get().Create(name);
    if (!component) throw GameError("Unknown component type \"" + std::string(name) + "\"");
    return component;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    // typeid on a reference to a polymorphic class gives the object's real type, not Component.
    const std::type_info& type = typeid(component);
    // RegisterFactory refuses Transform, so the table cannot supply this name.
    if (type == typeid(Transform)) return "Transform";
    if (const std::string* name = Get().NameOf(type)) return *name;
    return std::string(ShortTypeName(FullTypeName(type)));
}

const std::string* ComponentRegistry::RegisteredName(const std::type_info& type) {
    return Get().NameOf(type);
}

}  // namespace engine
