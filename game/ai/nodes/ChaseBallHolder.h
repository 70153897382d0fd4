// Follows whoever holds the ball: Running while it walks toward the holder, Success (standing
// still) once within reachedDistance, Failure while nobody else holds it (the ball is in flight,
// not yet in play, or held by this character itself). Its log line names the holder it follows
// when that changes, not on every tick.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/behaviour/ActionNode.h"
#include "game/gameplay/BallHolder.h"

class ChaseBallHolder : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                            ChaseBallHolder, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    float reachedDistance = 5;  // units
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    BallHolder* _ballHolder = nullptr;  // the character's own

    void Initialize() override;
    void OnStart() override {}
    void OnStop() override {}
    State Execution() override;
    // The holder to follow now, or null.
    [[nodiscard]] BallHolder* Holder() const;

    // "ChaseBallHolder \n Reach:5"
    [[nodiscard]] std::string GetName() const override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<BallHolder> followed_;  // what the last "Following:" line named
};
