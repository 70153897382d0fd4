/*
 * Drives the life cycle of a node: Execute starts it when needed, reports it to the runner, ticks
 * it and stops it once it finishes, while Abort resets a subtree. The started flag links the two,
 * so an aborted node runs OnStart again at its next Execute.
 */
#include "game/ai/behaviour/Node.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/TypeName.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/NodeTypes.h"

namespace BehaviourTreeSystem::Runtime::Core {

std::string Node::GetName() const {
    return std::string(engine::ShortTypeName(engine::FullTypeName(typeid(*this))));
}

// Only authored values are visited; state, reached, started and the two pointers belong to a run
// and stay out of tree files.
void Node::Fields(engine::FieldVisitor& v) {
    v.Field("overrideName", overrideName);
    v.Field("guid", guid);
    v.Field("position", position);
    v.Field("description", description);
    v.Field("drawGizmos", drawGizmos);
}

std::unique_ptr<Node> Node::CreateByTypeName(std::string_view name) {
    return NodeTypes::Create(name);
}

std::string Node::TypeName() const {
    if (const std::string* name = NodeTypes::NameOf(typeid(*this))) return *name;
    return std::string(engine::ShortTypeName(engine::FullTypeName(typeid(*this))));
}

void Node::Initialize(BehaviourTreeRunner* runner) {
    tree = runner;
    Initialize();
}

Node::State Node::Execute() {
    reached = true;
    if (!started) {
        OnStart();
        started = true;
    }
    // Reported before Execution, so a parent is announced ahead of the children it ticks.
    if (tree) tree->NodeExecuted(*this);
    state = Execution();
    if (state == State::Running) return State::Running;
    OnStop();  // may change the result
    started = false;
    return state;
}

// OnStop is called without a look at started, so an override must cope with a node that never
// started. It runs after the reset and can still change state.
void Node::Abort() {
    BehaviourTree::Traverse(this, [](Node& n) {
        n.started = false;
        n.state = State::Running;
        n.OnStop();
    });
}

std::string_view StateName(Node::State state) {
    switch (state) {
        case Node::State::Running:
            return "Running";
        case Node::State::Failure:
            return "Failure";
        case Node::State::Success:
            return "Success";
    }
    return "?";
}

}  // namespace BehaviourTreeSystem::Runtime::Core
