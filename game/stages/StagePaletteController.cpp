/*
 * Decides which palette a level scene shows and in what order palettes are applied, while
 * StagesPalettesManager does the recolouring. OnEnable applies the first choice and the boss event
 * replaces it later. The recording palette is applied after either, because the last Apply wins.
 */
#include "game/stages/StagePaletteController.h"

#include "engine/content/FieldVisitor.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/ScenesManager.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/saving/GameDataManager.h"
#include "game/stages/StagesPalettesManager.h"

void StagePaletteController::Fields(engine::FieldVisitor& v) {
    v.Field("preset", preset);
}

void StagePaletteController::Awake() {
    bossLevel_ =
        engine::ScopedSubscription<>(GameplayEvents::OnBossLevel(), [this] { OnBossLevel(); });
}

void StagePaletteController::OnEnable() {
    StagePreset* chosen = preset.Get();
    const int current = GameDataManager::IsInitialized() ? GameDataManager::CurrentLevel() : 0;
    const int scenes = static_cast<int>(ScenesManager::Instance().levels.size());
    // With 20 scenes, level 20 keeps the preset and level 21 is the first to get a noise pick.
    // Without game data the level reads as 0, which never exceeds the count.
    if (current > scenes) {
        // An empty palette list keeps the scene's own.
        if (StagePreset* noisy = StagesPalettesManager::GetRandomWithNoise(current)) chosen = noisy;
    }
    if (chosen) StagesPalettesManager::Apply(*chosen);
    ApplyRecordingPaletteIfRecording();
}

void StagePaletteController::Apply() {
    if (preset) StagesPalettesManager::Apply(*preset);
}

void StagePaletteController::OnBossLevel() {
    if (StagePreset* boss = StagesPalettesManager::Instance().boss.Get()) {
        StagesPalettesManager::Apply(*boss);
    }
    // The boss palette has just covered the recording one, so that has to be applied again.
    ApplyRecordingPaletteIfRecording();
}

void StagePaletteController::ApplyRecordingPaletteIfRecording() {
    if (!GeneralGameplayManager::IsInitialized() ||
        !GeneralGameplayManager::Instance().isRecordingVideo) {
        return;
    }
    if (StagePreset* rec = StagesPalettesManager::Instance().recordingVideoPalette.Get()) {
        StagesPalettesManager::Apply(*rec);
    }
}
