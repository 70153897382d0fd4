/*
 * Resolves the clip, chooses the source and hands both to SFXManager, keeping references to the
 * two so that Stop can find them later. A source passed in by the caller takes precedence over the
 * pool.
 */
#include "game/services/audio/SFX.h"

#include "game/services/audio/SFXManager.h"
#include "game/toolkit/CoreExtentions.h"

SFXClip* SFX::SfxToPlay() const {
    return useList ? CoreExtentions::GetRandom(clips).Get() : sfxToPlay.Get();
}

AudioSource& SFX::PlaySfx(bool isLoopOverride, AudioSource* targetAudioSource) {
    activeSfx_ = SfxToPlay();
    AudioSource& source = targetAudioSource ? *targetAudioSource : SFXManager::GetAudioSource();
    activeAudioSource_ = &source;
    SFXManager::PlaySFX(activeSfx_.Get(), isLoopOverride, waitToPlay, &source);
    return source;
}

void SFX::Stop() {
    AudioSource* source = activeAudioSource_.Get();
    const SFXClip* played = activeSfx_.Get();
    // Pooled sources are reused, so this one may carry another effect's clip by now; comparing the
    // file names leaves that one playing.
    if (source && played && source->clip == played->clip && source->IsPlaying()) source->Stop();
}

void SFX::Fields(engine::FieldVisitor& v) {
    v.Field("sfxType", sfxType);
    v.Field("useList", useList);
    v.Field("sfxToPlay", sfxToPlay);
    v.Field("clips", clips);
    v.Field("isLoop", isLoop);
    v.Field("waitToPlay", waitToPlay);
    v.Field("showSettings", showSettings);
    v.Field("editSettings", editSettings);
}
