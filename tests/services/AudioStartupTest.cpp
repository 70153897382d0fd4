// The sound service in the game's own start-up and content: the shipped settings assets, the
// buses following the preferences from the first frame, and the effect pool after the first
// scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioService.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/services/audio/AudioMixerManager.h"
#include "game/services/audio/AudioSetup.h"
#include "game/services/audio/PlayWithEvent.h"
#include "game/services/audio/SFXClip.h"
#include "game/services/audio/SFXManager.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks the audio wiring from three sides: the shipped assets against the real sound bank, a
// small scene written by the test, and the game's full start-up. The first two register the audio
// types and start the content themselves, while the third leaves all of that to the game's set-up
// and boot calls. Results are read from the audio system's buses and voices, so a setting that
// loads but never reaches the mixer still fails.
TEST(AudioContent, ShippedAssetsNameRealBusesAndSoundFiles) {
    engine::Engine engine;
    // The types are registered before the content starts, because the content files refer to
    // components and assets by type name.
    RegisterAudioTypes();
    engine::ContentBoot::Start(BRISKO_CONTENT_DIR);
    const auto& mixer = engine::AssetDatabase::Load<AudioMixerManager>("AudioMixerManager");
    EXPECT_EQ(mixer.musicBusId, "Music");
    EXPECT_EQ(mixer.sfxBusId, "SFX");
    // Nothing has set up audio here, so this call starts the system on first use.
    const engine::AudioSystem& audio = engine::AudioService::Get();
    int clips = 0;
    for (const std::string& name : engine::AssetDatabase::Names()) {
        // Only assets stored directly in a folder named "audio" are examined; those of another
        // type give a null cast below and are skipped.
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
    // Without this check the test would pass even if the loop had matched no clip at all.
    EXPECT_GT(clips, 0);
}

// The sound components as content authors write them: an emitter referenced by path, a list of
// one-shots, the listener on a camera.
TEST(AudioContent, SceneFilesWireEmittersPlayersAndOneShots) {
    TempFolder content;
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Sounds.json") << R"({ "objects": [
      { "name": "House", "position": [4, 0, 2], "components": [
          { "type": "AudioEventEmitter", "fields": { "eventPath": "event:/SFX/HouseOpen" } },
          { "type": "SFXPlayer", "fields": { "audioEvent": "House", "onStart": true } } ] },
      { "name": "Monster", "components": [
          { "type": "PlayWithEvent", "fields": { "clips": [
              { "id": "" }, { "id": "event:/SFX/MonsterLeap" }, { "id": "event:/SFX/MonsterKill" }
          ] } } ] },
      { "name": "Main Camera", "position": [0, 20, -15],
        "components": [ { "type": "MainAudioListener" } ] }
    ] })";
    engine::Engine engine;
    RegisterAudioTypes();
    engine::ContentBoot::Start(content.Path());
    const std::filesystem::path bank = std::filesystem::path(BRISKO_CONTENT_DIR) / "audio";
    // The temporary content folder has no sound bank, so the system is created explicitly from the
    // game's bank and sound files instead of starting on first use.
    engine::AudioSystem& audio =
        engine::AudioService::Create(engine::SoundBank::Load(bank / "soundbank.json"), {}, bank);
    engine::Scene& scene = engine::SceneManager::LoadScene("scenes/Sounds");
    // One frame lets the components start: the SFXPlayer with onStart plays its emitter and the
    // listener takes the camera's position.
    engine.Step(1.0f / 60);

    EXPECT_EQ(audio.Listener().position, engine::Vector3(0, 20, -15));
    // Index 2 is the third entry, MonsterKill. The empty id at index 0 does no harm as long as it
    // is not played.
    scene.Find("Monster")->GetComponent<PlayWithEvent>()->PlaySound(2);
    std::vector<std::string> played;
    for (const auto& voice : audio.Voices()) played.push_back(voice.eventPath);
    // Voices are listed in the order they began: HouseOpen during the frame, then MonsterKill. The
    // position check below relies on HouseOpen being first.
    EXPECT_EQ(played, (std::vector<std::string>{"event:/SFX/HouseOpen", "event:/SFX/MonsterKill"}));
    EXPECT_EQ(audio.Voices()[0].position, engine::Vector3(4, 0, 2));
}

TEST(AudioStartup, TheGameBringsUpTheBusesUnderThePreferencesAndThePoolAfterTheFirstScene) {
    TempFolder data;
    engine::Engine engine;
    engine::LogCapture log;
    app::SetUpGame(engine, BRISKO_CONTENT_DIR, data.Path());
    engine.Boot(app::FirstScenePath());

    // The mixer asset starts before the preferences, which are initialised last.
    const int mixerLine = log.IndexOf("(AudioMixerManager)");
    const int tunablesLine = log.IndexOf("(GeneralGameplayManager)");
    // Asserted first because a negative index for a missing line would satisfy the less-than
    // comparison on its own.
    ASSERT_GE(mixerLine, 0);
    EXPECT_LT(mixerLine, tunablesLine);
    EXPECT_TRUE(SFXManager::IsInitialized());
    EXPECT_GT(log.IndexOf("Se inicializa el SFX manager"), tunablesLine);
    EXPECT_EQ(SFXManager::audioSources().size(), 5u);

    engine::AudioSystem& audio = engine::AudioService::Get();
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 1.0f);
    // The switches go through the preferences, not the mixer manager, so this also proves that
    // start-up connected the two.
    GeneralGameplayManager::SetSound(false);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 0.0001f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 1.0f);
    GeneralGameplayManager::SetMusic(false);
    // Sound returns while music stays off, which shows that neither preference overwrites the
    // other's bus.
    GeneralGameplayManager::SetSound(true);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/SFX").Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBus("bus:/Music").Volume(), 0.0001f);
}

}  // namespace
