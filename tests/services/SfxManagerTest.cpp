// The engine-audio effect player: its pool of sources on a host that survives scene loads, how
// a source is taken, and how an effect is played, waited for and stopped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/services/audio/SFX.h"
#include "game/services/audio/SFXManager.h"
#include "game/toolkit/Empty.h"
#include "tests/services/AudioTestSupport.h"

namespace {

using testsupport::ErrorOf;

// Exercises the effect player at two levels: SFX objects, which choose a clip and remember the
// source they used, and SFXManager, which hands out pooled sources and applies clip settings to
// them. Every test starts from a fresh engine and a newly initialised pool, as the manager's state
// is static. Clips are built in memory and owned by the fixture. Outcomes are read both from the
// sources and from the voices in the audio system, so settings are checked where they are heard.
class SfxPlayback : public audiotest::AudioFixture {
protected:
    // Owns the clips that effects refer to by plain pointer. Holding each one through unique_ptr
    // keeps its address fixed when the vector grows, so several Clip() results can be used
    // together.
    std::vector<std::unique_ptr<SFXClip>> clipAssets;

    void SetUp() override {
        AudioFixture::SetUp();
        SFXManager::Initialize();
    }

    SFXClip& Clip(const std::string& file, const std::string& bus = "bus:/SFX") {
        auto clip = std::make_unique<SFXClip>();
        clip->SetName(file);
        clip->clip = file;
        clip->mixerGroup = bus;
        clipAssets.push_back(std::move(clip));
        return *clipAssets.back();
    }

    static int Playing() {
        int n = 0;
        for (const auto& s : SFXManager::audioSources()) n += s->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(SfxPlayback, InitializeLogsAndHostsFiveSourcesOnAPersistentProxy) {
    EXPECT_TRUE(log.Contains("Se inicializa el SFX manager"));
    Empty& proxy = SFXManager::MonoProxy();
    EXPECT_EQ(proxy.gameObject().GetName(), "_SFXManagerProxy");
    EXPECT_EQ(&proxy.gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());
    ASSERT_EQ(SFXManager::audioSources().size(), 5u);
    for (const auto& source : SFXManager::audioSources()) {
        // All five sources are components of one object, so destroying that object takes the whole
        // pool with it.
        EXPECT_EQ(&source->gameObject(), &proxy.gameObject());
    }
}

TEST_F(SfxPlayback, ASixthOverlappingEffectAddsASourceToThePool) {
    SFX effect;
    effect.sfxToPlay = &Clip("coin.wav");
    std::set<AudioSource*> used;
    // No time passes between these calls, so each source is still playing when the next is
    // requested and five different ones are used.
    for (int i = 0; i < 5; ++i) used.insert(&effect.PlaySfx(false));
    EXPECT_EQ(used.size(), 5u);
    EXPECT_EQ(SFXManager::audioSources().size(), 5u);
    AudioSource& sixth = effect.PlaySfx(false);
    EXPECT_EQ(used.count(&sixth), 0u);
    EXPECT_EQ(SFXManager::audioSources().size(), 6u);
    EXPECT_EQ(SFXManager::audioSources().back(), &sixth);
    EXPECT_EQ(&sixth.gameObject(), &SFXManager::MonoProxy().gameObject());
    EXPECT_EQ(Playing(), 6);
    EXPECT_EQ(VoicesOf("coin.wav").size(), 6u);

    // Once they have played out the pool is reused, never shrunk.
    engine.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(Playing(), 0);
    effect.PlaySfx(false);
    EXPECT_EQ(SFXManager::audioSources().size(), 6u);
}

TEST_F(SfxPlayback, AnIdleSourceIsTakenFirstAndMovesToTheEnd) {
    // A copy, not a reference, because GetAudioSource reorders the pool and the old order is
    // needed for comparison.
    const std::vector<engine::Ref<AudioSource>> before = SFXManager::audioSources();
    before[0]->clip = "button.wav";
    before[0]->Play();
    // Source 0 is playing, so the search stops at source 1 and moves it to the back: 0,1,2,3,4
    // becomes 0,2,3,4,1. Sources used longest ago are therefore tried first.
    AudioSource& taken = SFXManager::GetAudioSource();
    EXPECT_EQ(&taken, before[1].Get());  // the first one still plays
    const auto& after = SFXManager::audioSources();
    EXPECT_EQ(after.back(), before[1]);
    EXPECT_EQ(after.front(), before[0]);
    EXPECT_EQ(after.size(), 5u);
}

TEST_F(SfxPlayback, WaitToPlayLeavesAPlayingSourceAloneOtherwiseItRestarts) {
    AudioSource& source = SFXManager::GetAudioSource();
    SFXClip& clip = Clip("lose.wav");
    for (bool wait : {true, false}) {
        SFX effect;
        effect.sfxToPlay = &clip;
        effect.waitToPlay = wait;
        effect.PlaySfx(&source);
        // Moves the voice to 0.25 s so the second PlaySfx can be told apart: with waitToPlay the
        // time stays 0.25, without it the clip restarts at 0. Both leave one voice, as the source
        // is the same.
        Audio().Update(0.25);
        effect.PlaySfx(&source);
        const auto voices = VoicesOf("lose.wav");
        ASSERT_EQ(voices.size(), 1u) << "wait " << wait;
        EXPECT_EQ(voices[0].time, wait ? 0.25 : 0.0) << "wait " << wait;
        // Leaves the source silent for the next round; otherwise its first PlaySfx would meet a
        // voice from this one.
        source.Stop();
    }
}

TEST_F(SfxPlayback, PlaySetsTheSourceFromTheClipWithinItsSpread) {
    SFXClip& clip = Clip("popup.wav", "bus:/SFX/UI");
    clip.volume = 0.5f;
    clip.volumeVariation = 0.1f;
    clip.pitch = 1.2f;
    clip.pitchVariation = 0.2f;
    AudioSource& source = SFXManager::GetAudioSource();
    bool spread = false;
    for (int i = 0; i < 20; ++i) {
        SFXManager::PlaySFX(&clip, i % 2 == 0, false, &source);
        EXPECT_EQ(source.clip, "popup.wav");
        EXPECT_EQ(source.mixerGroup, "bus:/SFX/UI");
        EXPECT_EQ(source.loop, i % 2 == 0);
        // The variation applies in both directions: volume 0.5 ± 0.1 gives 0.4 to 0.6, and pitch
        // 1.2 ± 0.2 gives 1.0 to 1.4.
        EXPECT_GE(source.volume, 0.4f);
        EXPECT_LE(source.volume, 0.6f);
        EXPECT_GE(source.pitch, 1.0f);
        EXPECT_LE(source.pitch, 1.4f);
        // One value off the centre in 20 rounds is enough to show that the variation is applied at
        // all.
        spread |= source.volume != 0.5f;
        const auto voice = VoicesOf("popup.wav");
        ASSERT_EQ(voice.size(), 1u);
        EXPECT_EQ(voice[0].bus, "bus:/SFX/UI");
        EXPECT_EQ(voice[0].loop, i % 2 == 0);
        // Gain equals the source's own volume only because the buses are at full volume here.
        EXPECT_NEAR(voice[0].gain, source.volume, 1e-6);
        EXPECT_NEAR(voice[0].pitch, source.pitch, 1e-6);
    }
    EXPECT_TRUE(spread);
}

TEST_F(SfxPlayback, PlayingWithoutASourceOrAClipFails) {
    SFXClip& clip = Clip("coin.wav");
    EXPECT_EQ(ErrorOf([&] { SFXManager::PlaySFX(&clip, false, false, nullptr); }),
              "No audio source provided");
    AudioSource& source = SFXManager::GetAudioSource();
    EXPECT_EQ(ErrorOf([&] { SFXManager::PlaySFX(nullptr, false, false, &source); }),
              "No SFX clip provided");
    SFX fromEmptyList;
    fromEmptyList.useList = true;
    EXPECT_EQ(ErrorOf([&] { fromEmptyList.PlaySfx(false); }), "List is empty");
}

TEST_F(SfxPlayback, AListEffectPicksEachOfItsClips) {
    SFX effect;
    effect.useList = true;
    effect.clips = {&Clip("coin.wav"), &Clip("key.wav"), &Clip("emoji.wav")};
    std::set<SFXClip*> picked;
    // If the three clips are equally likely, the chance of 60 draws missing one is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) picked.insert(effect.SfxToPlay());
    EXPECT_EQ(picked.size(), 3u);
    effect.PlaySfx(false);
    // PlaySfx makes its own pick, so the source is compared with the clip the effect remembers,
    // not with a fixed name.
    EXPECT_EQ(effect.ActiveAudioSource()->clip, effect.ActiveSfx()->clip);
}

TEST_F(SfxPlayback, OverrideSourceKeepsTheEffectsLoopSetting) {
    AudioSource& mine = engine::GameObject::Create("Jukebox").AddComponent<AudioSource>();
    SFX effect;
    effect.sfxToPlay = &Clip("rays_loop.wav");
    effect.isLoop = true;
    EXPECT_EQ(&effect.PlaySfx(&mine), &mine);
    EXPECT_TRUE(mine.loop);
    EXPECT_EQ(effect.ActiveAudioSource(), &mine);
    // 300 frames of 1/60 s are five seconds.
    engine.StepFrames(300, 1.0f / 60);  // a loop goes on past its clip's end
    EXPECT_TRUE(mine.IsPlaying());
}

TEST_F(SfxPlayback, StopActsOnlyWhileTheSourceStillHoldsTheEffectsClip) {
    SFX effect;
    effect.sfxToPlay = &Clip("rays_loop.wav");
    AudioSource& source = effect.PlaySfx(true);
    effect.Stop();
    EXPECT_FALSE(source.IsPlaying());

    effect.PlaySfx(true, &source);
    SFX other;
    other.sfxToPlay = &Clip("coin.wav");
    other.PlaySfx(false, &source);  // the source moved on to another effect
    // The effect still remembers this source, but the source now holds coin.wav. Stop compares the
    // clips and leaves the other effect playing.
    effect.Stop();
    EXPECT_TRUE(source.IsPlaying());

    SFX never;
    never.Stop();  // nothing played yet: nothing to stop
}

TEST_F(SfxPlayback, TheProxyComesBackIfItWasDestroyed) {
    // This also destroys the pooled sources, leaving the manager with references to dead
    // components.
    engine::DestroyImmediate(SFXManager::MonoProxy().gameObject());
    AudioSource& fresh = SFXManager::GetAudioSource();
    // The dead entries are dropped and one source is made for the request; the pool is not
    // refilled to five.
    EXPECT_EQ(SFXManager::audioSources().size(), 1u);
    EXPECT_EQ(fresh.gameObject().GetName(), "_SFXManagerProxy");
}

}  // namespace
