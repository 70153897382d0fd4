/*
 * Runs a clock from an authored offset and colours the renderer's first material from the gradient
 * at the clock's fraction.
 */
#include "game/toolkit/motion/ConstantMaterialAlpha.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"

void ConstantMaterialAlpha::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::MeshRenderer>();
    // The offset is read only here; changing it later has no effect.
    time_ = timeOffset;
}

void ConstantMaterialAlpha::Update() {
    time_ += engine::Time::deltaTime() * speed;
    engine::MeshRenderer* r = _renderer.Get();
    // The renderer's own copy: a shared material would recolour every renderer that uses it.
    if (!r || r->materials().empty()) return;
    // A clock of 1.25 samples the gradient at 0.25.
    r->materials()[0].SetColor(engine::kPropColor, gradient.Evaluate(time_ - std::floor(time_)));
}

void ConstantMaterialAlpha::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("timeOffset", timeOffset);
    v.Field("renderer", _renderer);
    v.Field("gradient", gradient);
}
