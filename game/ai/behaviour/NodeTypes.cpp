/*
 * Forwards the static NodeTypes calls to one shared table of factories, which is looked up by name
 * to create a node and by C++ type to find its registered name.
 */
#include "game/ai/behaviour/NodeTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Statics.h"

namespace BehaviourTreeSystem::Runtime::Core {

namespace {
using Table = engine::detail::TypeRegistry<Node>;
engine::Static<std::shared_ptr<Table>> g_table;

Table& Get() {
    // Built on first use; after a reset the new table starts empty, so types must be registered
    // again.
    if (!*g_table) g_table = std::make_shared<Table>();
    return **g_table;
}
}  // namespace

void NodeTypes::RegisterFactory(std::string name, const std::type_info& type, Factory factory) {
    Get().Add("Node", std::move(name), type, factory);
}

bool NodeTypes::Has(std::string_view name) {
    return Get().Has(name);
}

std::unique_ptr<Node> NodeTypes::Create(std::string_view name) {
    return Get().Create(name);
}

const std::string* NodeTypes::NameOf(const std::type_info& type) {
    return Get().NameOf(type);
}

}  // namespace BehaviourTreeSystem::Runtime::Core
