/*
 * Keeps a rotating pool of audio sources on one persistent host object. GetAudioSource hands out
 * an idle source or adds one, and PlaySFX copies a clip's settings onto a source and starts it. If
 * the host was destroyed, the next MonoProxy call makes a new one.
 */
#include "game/services/audio/SFXManager.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void SFXManager::Initialize() {
    engine::Log::Info("Se inicializa el SFX manager");
    MonoProxy().gameObject().SetName(ProxyName);
    for (int i = 0; i < InitialSources; ++i) AddSource();
}

Empty& SFXManager::MonoProxy() {
    if (Empty* proxy = monoProxy_->Get()) return *proxy;
    engine::GameObject& host = engine::GameObject::Create(ProxyName);
    engine::DontDestroyOnLoad(host);
    Empty& proxy = host.AddComponent<Empty>();
    monoProxy_ = engine::Ref<Empty>(&proxy);
    return proxy;
}

AudioSource& SFXManager::AddSource() {
    AudioSource& source = MonoProxy().gameObject().AddComponent<AudioSource>();
    audioSources_->push_back(&source);
    return source;
}

AudioSource& SFXManager::GetAudioSource() {
    auto& pool = *audioSources_;
    // A source destroyed with its host can never play again.
    std::erase_if(pool, [](const engine::Ref<AudioSource>& s) { return !s; });
    const auto idle =
        std::find_if(pool.begin(), pool.end(), [](const auto& s) { return !s->IsPlaying(); });
    if (idle == pool.end()) return AddSource();
    // Copied before the erase, which invalidates the iterator. With A, B and C idle, taking A
    // leaves B, C, A, so the next search starts at B.
    const engine::Ref<AudioSource> taken = *idle;
    pool.erase(idle);
    pool.push_back(taken);
    return *taken;
}

void SFXManager::PlaySFX(const SFXClip* clip, bool isLoop, bool waitToFinish,
                         AudioSource* audioSource) {
    if (!audioSource) throw engine::GameError("No audio source provided");
    // Tested before the clip, so a busy source that may not be interrupted returns without an
    // error even when the clip is null.
    if (audioSource->IsPlaying() && waitToFinish) return;
    if (!clip) throw engine::GameError("No SFX clip provided");
    audioSource->loop = isLoop;
    audioSource->clip = clip->clip;
    audioSource->mixerGroup = clip->mixerGroup;
    audioSource->volume =
        clip->volume + engine::Random::Range(-clip->volumeVariation, clip->volumeVariation);
    audioSource->pitch =
        clip->pitch + engine::Random::Range(-clip->pitchVariation, clip->pitchVariation);
    audioSource->Play();
}
