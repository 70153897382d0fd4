// A level scene's own palette. When the level's objects come alive it applies its preset (a
// looping level, played past the end of the scene list, gets a noise-picked palette instead,
// so repeated scenes look different); a boss level's entry switches to the boss palette. In
// recording mode the recording palette goes over either.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/stages/StagePreset.h"

class StagePaletteController : public engine::Component {
public:
    engine::Ref<StagePreset> preset;

    void Fields(engine::FieldVisitor& v) override;
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnBossLevel();
    static void ApplyRecordingPaletteIfRecording();

    engine::ScopedSubscription<> bossLevel_;
};
