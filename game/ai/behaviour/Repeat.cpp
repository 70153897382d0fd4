/*
 * Maps the child's result to its own through two flags: a finished child whose flag is set is
 * reported as Running, otherwise its result passes through and ends the node. With only
 * restartOnFailure set, the child is retried until it succeeds.
 */
#include "game/ai/behaviour/Repeat.h"

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime::Decorators {

Repeat::State Repeat::Execution() {
    if (!child) return State::Failure;  // never repeat nothing forever
    const State s = ExecuteChild();
    if (s == State::Success) return restartOnSuccess ? State::Running : State::Success;
    if (s == State::Failure) return restartOnFailure ? State::Running : State::Failure;
    return s;
}

std::string Repeat::GetName() const {
    const char* on = restartOnSuccess && restartOnFailure ? " on:\n Success and Failure"
                     : restartOnSuccess                   ? " on:\n Success"
                     : restartOnFailure                   ? " on:\n Failure"
                                                          : " on:\n Never";
    // The qualified call fetches the plain class name; an unqualified one would call this override
    // again without end.
    return Node::GetName() + on;
}

void Repeat::Fields(engine::FieldVisitor& v) {
    DecoratorNode::Fields(v);
    v.Field("restartOnSuccess", restartOnSuccess);
    v.Field("restartOnFailure", restartOnFailure);
}

}  // namespace BehaviourTreeSystem::Runtime::Decorators
