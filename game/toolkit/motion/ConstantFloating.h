// Bobs its object up and down about the local height it had when it started.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ConstantFloating : public engine::Component {
public:
    float speed = 1;   // half-cycles per second
    float height = 1;  // world units above and below

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override { time_ = 0; }
    void Update() override;

private:
    float time_ = 0;
    engine::Vector3 offset_{0.0f};
    bool started_ = false;
};
