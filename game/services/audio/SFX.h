// An engine-audio effect set on a component: one clip or a random pick from a list, played on a
// given audio source or on one from the effect player's pool, and remembered so that it can be
// stopped later.
#pragma once

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/services/audio/AudioSource.h"
#include "game/services/audio/SFXClip.h"

enum class SFXType { SFX = 0, Music = 1 };

struct SFX {
    SFXType sfxType = SFXType::SFX;
    bool useList = false;  // pick from `clips` instead of playing `sfxToPlay`
    engine::Ref<SFXClip> sfxToPlay;
    std::vector<engine::Ref<SFXClip>> clips;
    bool isLoop = false;
    bool waitToPlay = false;    // leave a source that is still playing alone
    bool showSettings = false;  // editor display only
    bool editSettings = false;  // editor display only

    // With useList a uniformly random entry of `clips` (an error, "List is empty", when there
    // is none), else sfxToPlay. May be null.
    [[nodiscard]] SFXClip* SfxToPlay() const;

    // Plays SfxToPlay on `targetAudioSource`, or on a pooled source when it is null, and returns
    // the source used.
    AudioSource& PlaySfx(bool isLoopOverride, AudioSource* targetAudioSource);
    AudioSource& PlaySfx(AudioSource* overrideAudioSource) {
        return PlaySfx(isLoop, overrideAudioSource);
    }
    AudioSource& PlaySfx(bool isLoopOverride) { return PlaySfx(isLoopOverride, nullptr); }

    // Stops the last source played on, if it still plays this effect's last clip.
    void Stop();

    [[nodiscard]] AudioSource* ActiveAudioSource() const { return activeAudioSource_.Get(); }
    [[nodiscard]] SFXClip* ActiveSfx() const { return activeSfx_.Get(); }

    void Fields(engine::FieldVisitor& v);

private:
    engine::Ref<AudioSource> activeAudioSource_;
    engine::Ref<SFXClip> activeSfx_;
};
