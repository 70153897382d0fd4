// Turns its object smoothly towards a target: its forward (plus an offset) turns by at most
// `speed` radians per second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class LookAtWithSmooth : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float speed = 3;  // radians per second
    engine::Vector3 directionOffset{0.0f};

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
