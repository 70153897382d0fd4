// Cycles its renderer's own first material through a colour gradient (alpha included).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/scene/MeshRenderer.h"

class ConstantMaterialAlpha : public engine::Component {
public:
    float speed = 1;  // cycles per second
    float timeOffset = 0;
    engine::Ref<engine::MeshRenderer> _renderer;  // found on the object when not set
    engine::Gradient gradient;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float time_ = 0;
};
