// The stage palettes of the game: the list that looping levels pick from, the boss, bonus and
// recording palettes, and the shared materials a palette recolours. Applying a palette writes
// its colours into those materials, the run's fog and the clear colour; they hold across scene
// loads until the next palette is applied.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/MaterialAsset.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/stages/StagePreset.h"

class StagesPalettesManager : public RuntimeScriptableSingleton<StagesPalettesManager> {
public:
    std::vector<engine::Ref<StagePreset>> palettes;
    engine::Ref<StagePreset> boss;
    engine::Ref<StagePreset> bonusLevelPalette;
    engine::Ref<StagePreset> recordingVideoPalette;
    // Shared materials; an unset one is skipped.
    engine::Ref<engine::MaterialAsset> backgroundGradientMaterial;
    engine::Ref<engine::MaterialAsset> floorMaterial;
    engine::Ref<engine::MaterialAsset> wallMaterial;
    engine::Ref<engine::MaterialAsset> bgMaterial;
    int noiseResolution = 10;
    float noiseMultiplier = 1;

    // Fog distances every palette uses.
    static constexpr float kFogStart = 40;
    static constexpr float kFogEnd = 130;

    void Fields(engine::FieldVisitor& v) override;
    // A palette list with an unset entry, or a noise resolution below 1, is a content error
    // naming the field.
    void Validate(const engine::ContentLocation& where) override;

    static void Apply(StagePreset& preset);
    // Applies palettes[index]; an index outside the list is an error.
    static void Apply(int index);
    [[nodiscard]] static StagePreset& Get(int index);
    // A uniformly drawn palette; null with an empty list.
    [[nodiscard]] static StagePreset* GetRandom();
    // The palette a looping level gets: 2D noise of the level index over the level-scene count
    // and the noise resolution picks it, so repeated scenes look different but the same index
    // always looks the same. Null with an empty list (the caller keeps its own palette).
    [[nodiscard]] static StagePreset* GetRandomWithNoise(int currentLevel);
    // The index GetRandomWithNoise picks among `paletteCount` palettes (exposed for tests).
    [[nodiscard]] static int NoiseIndex(int currentLevel, int levelScenes, int noiseResolution,
                                        float noiseMultiplier, int paletteCount);
    // The palette applied last, or null.
    [[nodiscard]] static StagePreset* ActivePreset();
    static void ReadCurrentValues(StagePreset& into);

private:
    engine::Ref<StagePreset> activePreset_;
};
