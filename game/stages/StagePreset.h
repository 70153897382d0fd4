// A stage palette: the seven colours that recolour a level (its floor, walls and the ground around
// them through shared materials, the sky gradient, the fog and the clear colour). Applying it goes
// through the palettes manager, which owns the shared materials.
#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Math.h"

class StagePreset : public engine::Asset {
public:
    engine::Color cameraColor{0.8f, 0.93f, 1, 1};
    engine::Color fogColor{0.8f, 0.93f, 1, 1};
    engine::Color bgGradientAlbedoColor{0.38f, 0.7f, 1, 1};
    engine::Color bgGradientEmissionColor{0, 0, 0, 1};
    engine::Color bgColor{0.36f, 0.66f, 0.52f, 1};
    engine::Color wallColor{1, 0.78f, 0.55f, 1};
    engine::Color floorColor{0.4f, 0.74f, 0.48f, 1};

    void Fields(engine::FieldVisitor& v) override;

    void Apply();
    // Copies the colours now in force (shared materials, fog, clear colour) into this preset: the
    // way a designer captures a look tuned by hand.
    void ReadCurrentValues();
};
