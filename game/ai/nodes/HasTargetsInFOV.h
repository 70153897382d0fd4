// Holds while the character's vision cone sees someone. The cone sits on a child object that is
// switched off while the character has no ball, so it is looked up among inactive children too;
// a switched-off cone sees nobody and the condition fails.
#pragma once

#include "game/ai/behaviour/ConditionalNode.h"
#include "game/ai/perception/FieldOfView.h"

class HasTargetsInFOV : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                            HasTargetsInFOV, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    FieldOfView* fieldOfView = nullptr;

    void Initialize() override { GetComponentInChildren(fieldOfView, true); }
    // A seen character destroyed since the cone's last search no longer counts.
    bool Condition() override {
        if (!fieldOfView) return false;
        for (const auto& target : fieldOfView->VisibleTargets()) {
            if (target) return true;
        }
        return false;
    }
};
