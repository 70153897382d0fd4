// The node contract of the behaviour trees. A tree asset is made of nodes that are never ticked
// themselves; each character's runner ticks its own deep copy. Every tick of a node goes through
// Execute(): the node is started once (OnStart), runs Execution() each tick while it returns
// Running, and is stopped (OnStop) when it returns Success or Failure; Abort() forces a whole
// subtree back to "not started".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class FieldVisitor;
}

namespace BehaviourTreeSystem::Runtime::Core {

class BehaviourTreeRunner;
struct Blackboard;

class Node {
public:
    enum class State : std::int32_t { Running = 0, Failure = 1, Success = 2 };

    State state = State::Running;         // result of the last tick
    std::string overrideName;             // authored display name
    bool reached = false;                 // ticked in the current tree tick
    bool started = false;                 // between OnStart and OnStop
    std::string guid;                     // authoring identity
    engine::Vector2 position{0, 0};       // authoring position in the tree editor
    BehaviourTreeRunner* tree = nullptr;  // the runner this copy is bound to
    Blackboard* blackboard = nullptr;     // the shared data of this tree copy
    std::string description;              // authored note
    bool drawGizmos = false;              // debug shapes while the character is selected

    Node() = default;
    Node(const Node&) = default;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    [[nodiscard]] virtual std::string OverrideName() const { return overrideName; }
    [[nodiscard]] virtual std::string Description() const { return description; }
    virtual void Initialize() = 0;
    [[nodiscard]] virtual std::unique_ptr<Node> Clone() const = 0;
    virtual void OnDrawGizmos() {}
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual State Execution() = 0;
    // The short class name of the node's own type; nodes with richer display names override it.
    [[nodiscard]] virtual std::string GetName() const;
    // Authoring clean-up of the tree editor. It changes the node, so the game never calls it on
    // content; the content lint reports what it would change instead (LintIssues).
    virtual void OnValidate() {}
    [[nodiscard]] virtual std::vector<std::string> LintIssues() const { return {}; }

    // Direct children, in order; entries may be null in a tree built in code.
    [[nodiscard]] virtual std::size_t ChildCount() const { return 0; }
    [[nodiscard]] virtual Node* ChildAt(std::size_t) const { return nullptr; }
    // The field that holds child i, as tree files spell its path ("child", "children[2]").
    [[nodiscard]] virtual std::string ChildField(std::size_t) const { return {}; }
    // What makes this node unfit to run, as a content error says it ("" when nothing): a missing
    // child, an empty random selector. Such a node fails when ticked.
    [[nodiscard]] virtual std::string ContentProblem() const { return {}; }

    // Editor fields, read from and written to tree files.
    virtual void Fields(engine::FieldVisitor& visitor);

    // Owned-slot support of the field visitor: nodes are created by their registered type name.
    static constexpr const char* ownedKind = "node";
    static std::unique_ptr<Node> CreateByTypeName(std::string_view name);
    // The registered type name (the short class name for unregistered types).
    [[nodiscard]] std::string TypeName() const;

    [[nodiscard]] bool Initialized() const { return tree != nullptr; }
    void Initialize(BehaviourTreeRunner* runner);
    State Execute();
    void Abort();

    // Component lookups on the runner's character, through the runner's cache; null without a
    // runner.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponent(T*& aux) const {
        return aux = GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(T*& aux, bool includeInactive = false) const {
        return aux = GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent(T*& aux) const {
        return aux = GetComponentInParent<T>();
    }
};

// Gives a concrete node its Clone(): a member-wise copy, whose child slots deep-copy themselves.
template <class Derived, class Base>
class NodeOf : public Base {
public:
    [[nodiscard]] std::unique_ptr<Node> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

[[nodiscard]] std::string_view StateName(Node::State state);

}  // namespace BehaviourTreeSystem::Runtime::Core

#include "game/ai/behaviour/BehaviourTreeRunner.h"

namespace BehaviourTreeSystem::Runtime::Core {

template <class T>
T* Node::GetComponent() const {
    return tree ? tree->GetCacheComponent<T>() : nullptr;
}
template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    return tree ? tree->GetCacheComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Node::GetComponentInParent() const {
    return tree ? tree->GetCacheComponentInParent<T>() : nullptr;
}

}  // namespace BehaviourTreeSystem::Runtime::Core
