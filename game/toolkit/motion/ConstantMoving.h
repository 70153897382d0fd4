// Moves its object along its own right axis (or up, with `vertical`) by `movingSpeed` world
// units every frame. The step is per frame, not per second: it does not follow the frame time,
// and it goes on while the game is paused.
#pragma once

#include "engine/core/Component.h"

class ConstantMoving : public engine::Component {
public:
    float movingSpeed = 10;  // world units per frame
    bool vertical = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
