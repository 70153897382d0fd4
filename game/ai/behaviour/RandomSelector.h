// Runs one child picked at random when it starts; the pick holds until it completes.
#pragma once

#include "engine/core/Random.h"
#include "game/ai/behaviour/CompositeNode.h"

namespace BehaviourTreeSystem::Runtime {

class RandomSelector : public Core::NodeOf<RandomSelector, Core::CompositeNode> {
public:
    int current = 0;

    void OnStart() override {
        current = engine::Random::Range(0, static_cast<int>(children.size()));
    }
    // An empty selector has nothing to pick and fails.
    State Execution() override {
        if (children.empty()) return State::Failure;
        return ExecuteChild(static_cast<std::size_t>(current));
    }
    [[nodiscard]] std::string ContentProblem() const override {
        if (children.empty()) return "RandomSelector has no children";
        return CompositeNode::ContentProblem();
    }
};

}  // namespace BehaviourTreeSystem::Runtime
