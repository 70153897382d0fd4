// The sound service in the game's own start-up and content: the shipped settings assets, the
// buses following the preferences from the first frame, and the effect pool after the first
// scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioService.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/services/audio/AudioMixerManager.h"
#include "game/services/audio/AudioSetup.h"
#include "game/services/audio/SFXClip.h"
#include "game/services/audio/SFXManager.h"
#include "tests/savefile/TempFolder.h"

namespace {

TEST(AudioContent, ShippedAssetsNameRealBusesAndSoundFiles) {
    engine::Engine engine;
    RegisterAudioTypes();
    engine::ContentBoot::Start(BRISKO_CONTENT_DIR);
    const auto& mixer = engine::AssetDatabase::Load<AudioMixerManager>("AudioMixerManager");
    EXPECT_EQ(mixer.musicBusId, "Music");
    EXPECT_EQ(mixer.sfxBusId, "SFX");
    const engine::AudioSystem& audio = engine::AudioService::Get();
    int clips = 0;
    for (const std::string& name : engine::AssetDatabase::Names()) {
        if (engine::AssetDatabase::FileOf(name).parent_path().filename() != "audio") continue;
        const auto* clip = dynamic_cast<const SFXClip*>(engine::AssetDatabase::FindAsset(name));
        if (!clip) continue;
        ++clips;
        EXPECT_TRUE(
            std::filesystem::is_regular_file(engine::AudioService::SoundFolder() / clip->clip))
            << name << ": " << clip->clip;
        EXPECT_NE(audio.Bank().FindBus(clip->mixerGroup), nullptr)
            << name << ": " << clip->mixerGroup;
    }
    EXPECT_GT(clips, 0);
}

TEST(AudioStartup, TheGameBringsUpTheBusesUnderThePreferencesAndThePoolAfterTheFirstScene) {
    TempFolder data;
    engine::Engine engine;
    engine::LogCapture log;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, data.Path());
    engine::SetUpAudio(engine, false);
    engine.Boot(app::FirstScenePath());

    // The mixer asset starts before the preferences, which are initialised last.
    const int mixerLine = log.IndexOf("(AudioMixerManager)");
    const int tunablesLine = log.IndexOf("(GeneralGameplayManager)");
    ASSERT_GE(mixerLine, 0);
    EXPECT_LT(mixerLine, tunablesLine);
    EXPECT_TRUE(SFXManager::IsInitialized());
    EXPECT_GT(log.IndexOf("Se inicializa el SFX manager"), tunablesLine);
    EXPECT_EQ(SFXManager::audioSources().size(), 5u);

    engine::AudioSystem& audio = engine::AudioService::Get();
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 1.0f);
    GeneralGameplayManager::SetSound(false);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 0.0001f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 1.0f);
    GeneralGameplayManager::SetMusic(false);
    GeneralGameplayManager::SetSound(true);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 0.0001f);
}

}  // namespace
