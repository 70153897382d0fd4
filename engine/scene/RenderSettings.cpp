/*
 * Holds three optional values that start empty, are replaced by the setters and are emptied
 * together by Clear. SceneRenderer::AddScene reads them after filling in the scene's own values,
 * so a set override wins on each frame that draws the world.
 */
#include "engine/scene/RenderSettings.h"

#include "engine/core/Statics.h"
#include "engine/scene/LightAndFog.h"

namespace engine {

namespace {
Static<std::optional<Fog>> fogOverride{};
Static<std::optional<Color>> clearOverride{};
Static<std::optional<Color>> gradientTopOverride{};
}  // namespace

void RenderSettings::SetFog(const Fog& fog) {
    fogOverride = fog;
}

void RenderSettings::SetFogColor(const Color& color) {
    // Starts from the fog override if one is set, else the current scene's fog, else a default
    // Fog, and changes the colour alone. The result is stored as a complete override, so the
    // distances picked up here stay in force when another scene loads.
    Fog fog = fogOverride->value_or(LightAndFog::Current() ? LightAndFog::Current()->FogSettings()
                                                           : Fog{});
    fog.color = color;
    fogOverride = fog;
}

void RenderSettings::SetClearColor(const Color& color) {
    clearOverride = color;
}

void RenderSettings::SetGradientTop(const Color& color) {
    gradientTopOverride = color;
}

void RenderSettings::Clear() {
    fogOverride = std::nullopt;
    clearOverride = std::nullopt;
    gradientTopOverride = std::nullopt;
}

const std::optional<Fog>& RenderSettings::FogOverride() {
    return *fogOverride;
}

const std::optional<Color>& RenderSettings::ClearColorOverride() {
    return *clearOverride;
}

const std::optional<Color>& RenderSettings::GradientTopOverride() {
    return *gradientTopOverride;
}

}  // namespace engine
