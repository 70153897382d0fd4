// A scene's light and fog, one component per scene (the level's or the menu's): the directional
// light's direction, colour and intensity, the ambient colour, and linear fog. The frame builder
// takes the most recently enabled one; without any it uses the renderer's defaults.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/FrameData.h"

namespace engine {

class LightAndFog final : public Component {
public:
    Vector3 lightDirection{0.35f, -0.85f, 0.4f};  // the way the light travels
    Color lightColor{1.0f, 0.97f, 0.92f, 1.0f};
    float lightIntensity = 0.85f;
    Color ambient{0.55f, 0.58f, 0.66f, 1.0f};
    bool fog = true;
    Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
    float fogStart = 40.0f;  // world units from the camera
    float fogEnd = 130.0f;

    void Fields(FieldVisitor& v) override;

    [[nodiscard]] DirectionalLight Light() const;
    [[nodiscard]] Fog FogSettings() const;

    // The settings in force, or null.
    [[nodiscard]] static const LightAndFog* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
