// Flees: walks to a mesh point moveRadius away from the character, on the side facing away from
// the flee target (within angleVariation degrees), and picks the next one on arriving.
#pragma once

#include "game/ai/nodes/NavAgentRandomPosition.h"
#include "game/toolkit/IGetNavAgentTarget.h"

class NavAgentRandomEvadePosition : public NavAgentRandomPosition {
public:
    IGetNavAgentTarget* _target = nullptr;
    float angleVariation = 5;  // degrees either side of straight away

    [[nodiscard]] std::unique_ptr<Node> Clone() const override {
        return std::make_unique<NavAgentRandomEvadePosition>(*this);
    }
    void Initialize() override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // The flee point is measured from the character's own position, so a character far from
    // the world's origin runs away from the target, not toward the origin; standing on the
    // target (no direction) picks a random one.
    bool FindNextDestination() override;
};
