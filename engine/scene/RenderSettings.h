// Fog, clear colour and sky-gradient top set by the game for the whole run (a stage palette):
// they hold across scene loads and take the place of the loaded scene's light-and-fog fog and of
// the main camera's colours until cleared.
#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/render/FrameData.h"

namespace engine {

class RenderSettings {
public:
    static void SetFog(const Fog& fog);
    static void SetFogColor(const Color& color);  // keeps the distances in force
    static void SetClearColor(const Color& color);
    static void SetGradientTop(const Color& color);
    static void Clear();

    [[nodiscard]] static const std::optional<Fog>& FogOverride();
    [[nodiscard]] static const std::optional<Color>& ClearColorOverride();
    [[nodiscard]] static const std::optional<Color>& GradientTopOverride();
};

}  // namespace engine
