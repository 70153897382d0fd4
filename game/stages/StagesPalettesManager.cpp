/*
 * Writes a preset's colours into the shared materials and the render settings, reads them back,
 * and picks presets by index, at random or by noise. Apply pushes the colours and then records the
 * preset as active; ReadCurrentValues goes the other way and leaves the active preset as it was.
 * Apart from NoiseIndex, which depends on nothing but its arguments, the static methods work on
 * the singleton's fields.
 */
#include "game/stages/StagesPalettesManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentLocation.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/math/Perlin.h"
#include "engine/scene/RenderSettings.h"
#include "game/flow/ScenesManager.h"

void StagesPalettesManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("palettes", palettes);
    v.Field("boss", boss);
    v.Field("bonusLevelPalette", bonusLevelPalette);
    v.Field("recordingVideoPalette", recordingVideoPalette);
    v.Field("backgroundGradientMaterial", backgroundGradientMaterial);
    v.Field("floorMaterial", floorMaterial);
    v.Field("wallMaterial", wallMaterial);
    v.Field("bgMaterial", bgMaterial);
    v.Field("noiseResolution", noiseResolution);
    v.Field("noiseMultiplier", noiseMultiplier);
}

void StagesPalettesManager::Validate(const engine::ContentLocation& where) {
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        // An unset entry would come out of GetRandomWithNoise as null, which its caller takes for
        // an empty list.
        if (!palettes[i]) where.Fail("palettes", "entry " + std::to_string(i) + " is not set");
    }
    if (noiseResolution < 1) {
        where.Fail("noiseResolution", "must be at least 1, is " + std::to_string(noiseResolution));
    }
    // An infinite or NaN multiplier would turn the wrapped noise into NaN, and NoiseIndex would
    // then pick index 0 for each level.
    if (!std::isfinite(noiseMultiplier)) where.Fail("noiseMultiplier", "must be a finite number");
}

void StagesPalettesManager::Apply(StagePreset& preset) {
    StagesPalettesManager& self = Instance();
    engine::Fog fog;
    fog.enabled = true;
    fog.color = preset.fogColor;
    fog.start = kFogStart;
    fog.end = kFogEnd;
    engine::RenderSettings::SetFog(fog);
    if (engine::MaterialAsset* m = self.backgroundGradientMaterial.Get()) {
        m->Get().SetColor(engine::kPropColor, preset.bgGradientAlbedoColor);
        m->Get().SetColor(engine::kPropEmissionColor, preset.bgGradientEmissionColor);
    }
    if (engine::MaterialAsset* m = self.floorMaterial.Get()) m->SetColor(preset.floorColor);
    if (engine::MaterialAsset* m = self.wallMaterial.Get()) m->SetColor(preset.wallColor);
    if (engine::MaterialAsset* m = self.bgMaterial.Get()) m->SetColor(preset.bgColor);
    // The sky: the clear colour is the gradient's foot, the gradient material's albedo its top.
    engine::RenderSettings::SetClearColor(preset.cameraColor);
    engine::RenderSettings::SetGradientTop(preset.bgGradientAlbedoColor);
    self.activePreset_ = engine::Ref<StagePreset>(&preset);
}

void StagesPalettesManager::Apply(int index) {
    Apply(Get(index));
}

StagePreset& StagesPalettesManager::Get(int index) {
    const auto& list = Instance().palettes;
    // The order matters: the entry itself is read only after both range tests have passed.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[index]) {
        throw engine::GameError("Stage palette " + std::to_string(index) +
                                " is outside the palette list (" + std::to_string(list.size()) +
                                " palettes)");
    }
    return *list[index];
}

StagePreset* StagesPalettesManager::GetRandom() {
    const auto& list = Instance().palettes;
    if (list.empty()) return nullptr;
    return list[engine::Random::Range(0, static_cast<int>(list.size()))].Get();
}

// Maps a level to a palette index without any random state. For example, level 21 with 20 scenes
// and resolution 10 samples the noise at x = 1.05, y = 2.1; if that gives 0.6, a multiplier of 1
// and 5 palettes scale it to 2.4, which rounds to index 2.
int StagesPalettesManager::NoiseIndex(int currentLevel, int levelScenes, int resolution,
                                      float multiplier, int paletteCount) {
    // Also covers a count of 0, for which 0 is no valid index: the caller has to rule out an empty
    // list first.
    if (paletteCount <= 1) return 0;
    // A zero count or resolution would divide by zero: read them as 1.
    const float x = static_cast<float>(currentLevel) / static_cast<float>(std::max(levelScenes, 1));
    const float y = static_cast<float>(currentLevel) / static_cast<float>(std::max(resolution, 1));
    const float noise = engine::Perlin(x, y);
    float r = noise * multiplier;
    // A product of 1.8 becomes 0.8, and -0.3 becomes 0.7.
    r -= std::floor(r);  // the fractional wrap into [0, 1), also for negative products
    // The negated test also catches NaN, and a tiny negative product whose wrapped value rounds up
    // to exactly 1.
    if (!(r >= 0 && r < 1)) r = 0;
    // Rounding over count - 1 gives the two end palettes half the share of an inner one: with 5
    // palettes, index 0 takes r from 0 to 0.125 and index 2 takes 0.375 to 0.625.
    const float scaled = r * static_cast<float>(paletteCount - 1);
    const int index = static_cast<int>(std::nearbyint(scaled));  // halves go to the even integer
    return std::clamp(index, 0, paletteCount - 1);
}

StagePreset* StagesPalettesManager::GetRandomWithNoise(int currentLevel) {
    StagesPalettesManager& self = Instance();
    if (self.palettes.empty()) return nullptr;
    // Without a ScenesManager the count is 0, which NoiseIndex reads as 1, so x becomes the level
    // number itself.
    const int scenes = ScenesManager::IsInitialized()
                           ? static_cast<int>(ScenesManager::Instance().levels.size())
                           : 0;
    const int index = NoiseIndex(currentLevel, scenes, self.noiseResolution, self.noiseMultiplier,
                                 static_cast<int>(self.palettes.size()));
    return self.palettes[index].Get();
}

StagePreset* StagesPalettesManager::ActivePreset() {
    return Instance().activePreset_.Get();
}

void StagesPalettesManager::ReadCurrentValues(StagePreset& into) {
    StagesPalettesManager& self = Instance();
    // Fog and clear colour are copied only if an override is set; otherwise the preset keeps the
    // colour it had, as it does for an unset material.
    if (const auto& fog = engine::RenderSettings::FogOverride()) into.fogColor = fog->color;
    if (const auto& clear = engine::RenderSettings::ClearColorOverride()) into.cameraColor = *clear;
    if (engine::MaterialAsset* m = self.backgroundGradientMaterial.Get()) {
        into.bgGradientAlbedoColor = m->Get().GetColor(engine::kPropColor);
        into.bgGradientEmissionColor = m->Get().GetColor(engine::kPropEmissionColor);
    }
    if (engine::MaterialAsset* m = self.floorMaterial.Get()) {
        into.floorColor = m->Get().GetColor(engine::kPropColor);
    }
    if (engine::MaterialAsset* m = self.wallMaterial.Get()) {
        into.wallColor = m->Get().GetColor(engine::kPropColor);
    }
    if (engine::MaterialAsset* m = self.bgMaterial.Get()) {
        into.bgColor = m->Get().GetColor(engine::kPropColor);
    }
}
