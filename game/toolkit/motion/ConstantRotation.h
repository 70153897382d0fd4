// Turns its object at a constant rate per axis from a starting pose (Euler degrees).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ConstantRotation : public engine::Component {
public:
    engine::Vector3 offset{0.0f};    // degrees
    engine::Vector3 speed{0, 0, 1};  // degrees per second
    float timeOffset = 0;
    bool resetOnDisable = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override {
        if (resetOnDisable) time_ = 0;
    }

private:
    float time_ = 0;
};
