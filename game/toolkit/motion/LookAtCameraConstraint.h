// Adds the main camera as a source of its object's look-at constraint while enabled.
#pragma once

#include "engine/anim/LookAtConstraint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LookAtCameraConstraint : public engine::Component {
public:
    engine::Ref<engine::LookAtConstraint> constraint;  // found on the object when not set

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool added_ = false;
};
