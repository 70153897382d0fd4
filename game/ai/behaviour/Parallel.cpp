/*
 * Keeps one stored state per child and ticks only those still marked Running, so a finished child
 * is not started again until OnStart refills the list.
 */
#include "game/ai/behaviour/Parallel.h"

#include "engine/content/FieldVisitor.h"

namespace BehaviourTreeSystem::Runtime {

Parallel::State Parallel::Execution() {
    bool running = false;
    for (std::size_t i = 0; i < childrenLeftToExecute.size() && i < children.size(); ++i) {
        if (childrenLeftToExecute[i] != State::Running) continue;
        const State s = ExecuteChild(i);
        if (s == State::Failure && abortOnAnyFail) {
            // The failed child has already stopped itself; only the others still run.
            childrenLeftToExecute[i] = s;
            // Covers the whole list, including children after the failed one that were not ticked
            // this time.
            for (std::size_t j = 0; j < childrenLeftToExecute.size(); ++j) {
                if (childrenLeftToExecute[j] == State::Running && children[j]) children[j]->Abort();
            }
            return State::Failure;
        }
        // A Failure holds the node at Running for this tick only; it is stored below and skipped
        // on the next.
        if (s != State::Success) running = true;
        childrenLeftToExecute[i] = s;
    }
    return running ? State::Running : State::Success;
}

void Parallel::Fields(engine::FieldVisitor& v) {
    CompositeNode::Fields(v);
    v.Field("abortOnAnyFail", abortOnAnyFail);
}

}  // namespace BehaviourTreeSystem::Runtime
