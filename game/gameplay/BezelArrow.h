// Turns a pivot on the ground plane toward a target, keeping the pivot's own up direction. A
// target straight above or below the pivot gives no direction and leaves it as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BezelArrow final : public engine::Component {
public:
    engine::Ref<engine::Transform> pivot;  // this object's when not set
    engine::Ref<engine::Transform> target;

    void Fields(engine::FieldVisitor& v) override;
    void Turn();

protected:
    void Update() override { Turn(); }
};
