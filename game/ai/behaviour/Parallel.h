// Ticks every unfinished child on each tick; succeeds when all have finished. With
// abortOnAnyFail, the first failure aborts the children still running and fails the node.
#pragma once

#include <vector>

#include "game/ai/behaviour/CompositeNode.h"

namespace BehaviourTreeSystem::Runtime {

class Parallel : public Core::NodeOf<Parallel, Core::CompositeNode> {
public:
    bool abortOnAnyFail = false;
    std::vector<State> childrenLeftToExecute;

    // The per-child list is sized once here, so starting and ticking never allocate.
    void Initialize() override { childrenLeftToExecute.reserve(children.size()); }
    void OnStart() override { childrenLeftToExecute.assign(children.size(), State::Running); }
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime
