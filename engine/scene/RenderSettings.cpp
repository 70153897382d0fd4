/*
 * Stores two optional overrides in statics; an empty optional leaves the loaded scene's value in
 * place. SceneRenderer applies them after the scene's own values whenever it adds the scene to a
 * frame.
 */
#include "engine/scene/RenderSettings.h"

#include "engine/core/Statics.h"
#include "engine/scene/LightAndFog.h"

namespace engine {

namespace {
Static<std::optional<Fog>> fogOverride{};
Static<std::optional<Color>> clearOverride{};
}  // namespace

void RenderSettings::SetFog(const Fog& fog) {
    fogOverride = fog;
}

void RenderSettings::SetFogColor(const Color& color) {
    // Starts from the override in force, else the current scene's fog, else defaults. The whole
    // Fog is stored, so these distances also hold over scenes loaded later.
    Fog fog = fogOverride->value_or(LightAndFog::Current() ? LightAndFog::Current()->FogSettings()
                                                           : Fog{});
    fog.color = color;
    fogOverride = fog;
}

void RenderSettings::SetClearColor(const Color& color) {
    clearOverride = color;
}

void RenderSettings::Clear() {
    fogOverride = std::nullopt;
    clearOverride = std::nullopt;
}

const std::optional<Fog>& RenderSettings::FogOverride() {
    return *fogOverride;
}

const std::optional<Color>& RenderSettings::ClearColorOverride() {
    return *clearOverride;
}

}  // namespace engine
