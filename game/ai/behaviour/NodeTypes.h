// Node types that tree files may name in their "type" member. Registered explicitly at start-up
// (RegisterBehaviourTypes and the game's own node set-up); the table resets with the engine.
//
//   NodeTypes::Register<Sequencer>("Sequencer");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/ai/behaviour/Node.h"

namespace BehaviourTreeSystem::Runtime::Core {

class NodeTypes {
public:
    using Factory = std::unique_ptr<Node> (*)();

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Node, T>, "registered types are nodes");
        RegisterFactory(std::move(name), typeid(T),
                        []() -> std::unique_ptr<Node> { return std::make_unique<T>(); });
    }
    static void RegisterFactory(std::string name, const std::type_info& type, Factory factory);

    [[nodiscard]] static bool Has(std::string_view name);
    // A new node; null when the name is not registered.
    [[nodiscard]] static std::unique_ptr<Node> Create(std::string_view name);
    // The registered name of a node type, or null.
    [[nodiscard]] static const std::string* NameOf(const std::type_info& type);
};

}  // namespace BehaviourTreeSystem::Runtime::Core
