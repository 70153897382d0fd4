// Keeps its object in the level with a given probability, drawn once on its first frame.
#pragma once

#include "engine/core/Component.h"

class AppearOnRandom final : public engine::Component {
public:
    float probability = 0.5f;  // 0: always removed; 1: kept unless the draw is exactly 1

    void Fields(engine::FieldVisitor& v) override;
    // Whether a draw of `value` in [0, 1] keeps the object.
    [[nodiscard]] bool Keeps(float value) const { return value < probability; }

protected:
    void Start() override;
};
