/*
 * Converts a component's fields into the renderer's light and fog values, and keeps a list of
 * enabled components whose last entry is in force. Disabling that one puts the one enabled before
 * it back in force.
 */
#include "engine/scene/LightAndFog.h"

#include <algorithm>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
Static<std::vector<LightAndFog*>> g_settings{};
}  // namespace

void LightAndFog::Fields(FieldVisitor& v) {
    v.Field("lightDirection", lightDirection);
    v.Field("lightColor", lightColor);
    v.Field("lightIntensity", lightIntensity);
    v.Field("ambient", ambient);
    v.Field("fog", fog);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
}

DirectionalLight LightAndFog::Light() const {
    DirectionalLight l;
    // A vector of almost no length gives no direction, so the default one stays.
    if (glm::length(lightDirection) > 1e-6f) l.direction = lightDirection;
    l.color = lightColor;
    l.intensity = lightIntensity;
    l.ambient = ambient;
    return l;
}

Fog LightAndFog::FogSettings() const {
    // Keeps the fog range above zero: start 40 with end 30 gives an end of 40.001.
    return {fog, fogColor, fogStart, std::max(fogEnd, fogStart + 1e-3f)};
}

const LightAndFog* LightAndFog::Current() {
    return g_settings->empty() ? nullptr : g_settings->back();
}

void LightAndFog::OnEnable() {
    g_settings->push_back(this);
}

void LightAndFog::OnDisable() {
    std::erase(*g_settings, this);
}

}  // namespace engine
