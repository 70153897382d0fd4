// The engine-audio effect player: a pool of audio sources on a host object that survives scene
// loads. Set up after the first scene with five sources; the pool grows by one whenever every
// source is busy and never shrinks. The asset itself holds nothing; the pool is static.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/services/audio/AudioSource.h"
#include "game/services/audio/SFXClip.h"
#include "game/toolkit/Empty.h"

class SFXManager : public RuntimeScriptableSingleton<SFXManager> {
public:
    static constexpr int InitialSources = 5;
    static constexpr const char* ProxyName = "_SFXManagerProxy";

    // The start-up hook (after the first scene): logs, names the host object and adds the first
    // five sources to it and to the pool.
    static void Initialize();

    // The first source that is not playing, moved to the end of the pool; a new source on the
    // host when all are busy.
    static AudioSource& GetAudioSource();

    // Plays `clip` on `audioSource` (looping when `isLoop`) with its bus and its volume and pitch
    // plus their random spread; does nothing when `waitToFinish` and the source still plays.
    // Errors: "No audio source provided" without a source, "No SFX clip provided" without a clip.
    static void PlaySFX(const SFXClip* clip, bool isLoop, bool waitToFinish,
                        AudioSource* audioSource);

    // The host of the pool (an Empty, the routine host of the sound service), created on first
    // use and kept across scene loads.
    static Empty& MonoProxy();

    // The pool, least recently taken first.
    [[nodiscard]] static const std::vector<engine::Ref<AudioSource>>& audioSources() {
        return *audioSources_;
    }

private:
    static AudioSource& AddSource();

    static inline engine::Static<std::vector<engine::Ref<AudioSource>>> audioSources_{};
    static inline engine::Static<engine::Ref<Empty>> monoProxy_{};
};
