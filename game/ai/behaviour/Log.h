// Writes its message to the development log and succeeds.
#pragma once

#include <string>

#include "game/ai/behaviour/ActionNode.h"

namespace BehaviourTreeSystem::Runtime {

class Log : public Core::NodeOf<Log, Core::ActionNode> {
public:
    std::string message;

    void Initialize() override {}
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace BehaviourTreeSystem::Runtime
