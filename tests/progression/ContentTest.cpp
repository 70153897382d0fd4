// The shipped progression content: the start-up initializer brings every manager to life from
// content/, the catalogues hold what the game needs, the art they name exists, and the nickname
// pool matches its table.
#include <gtest/gtest.h>

#include "engine/content/Prefabs.h"

#include <set>

#include "app/GameSetup.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AtomicFile.h"
#include "engine/content/ContentBoot.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/art/ArtLibrary.h"
#include "game/art/IconLibrary.h"
#include "game/bases/RuntimeScriptableSingletonInitializer.h"
#include "game/flow/FlowSetup.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/TimeManager.h"
#include "game/progression/ProgressionSetup.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/nicknames/NicknamesManager.h"
#include "game/progression/pets/PetsManager.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"
#include "game/services/audio/AudioSetup.h"
#include "tests/support/TempFolder.h"

namespace {

// The data folder is declared first so that it outlives the engine. The log is already capturing
// when SetUp runs, which lets a test read the start-up order afterwards.
class ProgressionContent : public testing::Test {
protected:
    TempFolder data;
    engine::Engine engine;
    engine::LogCapture log;
    void SetUp() override {
        // Every game type: the content folder holds every subsystem's files.
        app::SetUpGame(engine, BRISKO_CONTENT_DIR, data.Path());
        // The shipped initializer as it stands: it lists every manager.
        auto* initializer = engine::Resources::Load<RuntimeScriptableSingletonInitializer>(
            RuntimeScriptableSingletonInitializer::DefaultFileName);
        // A fatal failure in SetUp makes googletest skip the test body, so a missing initializer
        // is reported here instead of being dereferenced.
        ASSERT_NE(initializer, nullptr);
        initializer->InitializeElements();
        // Save data is initialized after the managers, whose sections the first test then expects
        // in the document.
        GameDataManager::Initialize();
    }
};

TEST_F(ProgressionContent, TheInitializerBringsUpEveryManagerWithTheTunablesLast) {
    EXPECT_TRUE(GameDataManager::IsInitialized());
    EXPECT_TRUE(TimeManager::IsInitialized());
    EXPECT_TRUE(Nicknames::NicknamesManager::IsInitialized());
    // The position in the log stands for the order of start-up. Every other manager must be found
    // at 0 or later and before this index, so a negative index here would fail the comparisons
    // too.
    const int tunables = log.IndexOf("GeneralGameplayManager (GeneralGameplayManager)");
    for (const char* other : {"Skins::SkinManager", "Pets::PetsManager", "GameRewardsManager",
                              "Inventory::PlayerInventory", "TimeManager"}) {
        // The opening bracket belongs to the search text: " (TimeManager)" cannot match the tail
        // of a longer type name.
        const int at = log.IndexOf(std::string(" (") + other + ")");
        EXPECT_GE(at, 0) << other;
        EXPECT_LT(at, tunables) << other;
    }
    // The registry holds every root key of the save file.
    const SaveSystem::Json document = GameDataManager::GetSaveData();
    std::vector<std::string> keys;
    // The keys are compared as a set, so their order in the document is free, but a missing key
    // fails just as an unexpected one does.
    for (const auto& [key, value] : document.items()) keys.push_back(key);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"General", "GeneralGameplay", "Player Inventory", "Skins",
                                     "Pets", "Rewards"}));
}

// A default-constructed manager supplies the expected values, so the test repeats no numbers and
// fails when a shipped tunable differs from the default in code. The colours and the time curves
// are held only to minimums.
TEST_F(ProgressionContent, TunablesCarryTheirDefaults) {
    const GeneralGameplayManager defaults;
    GeneralGameplayManager& shipped = GeneralGameplayManager::Instance();
    EXPECT_EQ(shipped.bossLevelCycle, defaults.bossLevelCycle);
    EXPECT_EQ(shipped.firstBonusLevelIndex, defaults.firstBonusLevelIndex);
    EXPECT_EQ(shipped.bonusLevelCycle, defaults.bonusLevelCycle);
    EXPECT_EQ(shipped.enemiesToSpawn, defaults.enemiesToSpawn);
    EXPECT_FLOAT_EQ(shipped.superBallThreshold, defaults.superBallThreshold);
    EXPECT_FLOAT_EQ(shipped.bonusLevelDuration, defaults.bonusLevelDuration);
    EXPECT_EQ(shipped.tutorialLevelsCount, defaults.tutorialLevelsCount);
    EXPECT_FALSE(shipped.isRecordingVideo);
    EXPECT_GE(shipped.enemyNickColors.size(), 3u);
    EXPECT_EQ(GeneralGameplayManager::PlayerName(), "Player");
    EXPECT_GT(TimeManager::Instance().curveIn.time, 0);
    EXPECT_GT(TimeManager::Instance().curveOut.time, 0);
}

TEST_F(ProgressionContent, CatalogueItemsAndTheArtTheyName) {
    EXPECT_EQ(Inventory::PlayerInventory::CoinId(), "Coin");
    EXPECT_EQ(Inventory::PlayerInventory::KeysId(), "Key");

    Skins::SkinManager& skins = Skins::SkinManager::Instance();
    ASSERT_GE(skins.skins.size(), 12u);
    EXPECT_TRUE(
        Skins::SkinManager::IsOwned(skins.IdToIndex(Skins::SkinManager::DefaultSkin().Id())));
    // The data folder is new, so the default skin is the only one owned. With 12 skins, 11 are
    // left to win or buy.
    EXPECT_EQ(Skins::SkinManager::GetNotOwnedIndexes().size(), skins.skins.size() - 1);
    std::set<std::string> ids;
    for (const auto& skin : skins.skins) {
        ASSERT_TRUE(skin);
        ids.insert(skin->Id());
        // The default skin is owned from the start and may have no price; any other skin must cost
        // something.
        if (skin.Get() != &Skins::SkinManager::DefaultSkin()) {
            EXPECT_GT(skin->price, 0) << skin->Id();
        }
        for (const auto& extra : skin->skinExtras) {
            // An empty reference has to stop the test here, because the next checks dereference
            // it.
            ASSERT_TRUE(extra) << skin->Id();
            // An extra must belong to a prefab, and its picture is looked up by the object's name,
            // so renaming the prefab object without its art fails on the following line.
            EXPECT_TRUE(engine::Prefabs::TemplateOf(*extra).has_value()) << skin->Id();
            EXPECT_TRUE(Art::IconLibrary::HasExtra(extra->GetName())) << extra->GetName();
        }
        // Its own pictures, which the scene art draws from the skin's colour and first extra.
        EXPECT_EQ(skin->iconHead, "skins/" + skin->Id() + "/head");
        EXPECT_EQ(skin->iconBody, "skins/" + skin->Id() + "/body");
    }
    // The set drops repeated ids, so the sizes agree only if no two skins share one.
    EXPECT_EQ(ids.size(), skins.skins.size()) << "ids are unique";
    (void)Skins::SkinManager::DefaultEnemySkin();

    Pets::PetsManager& pets = Pets::PetsManager::Instance();
    ASSERT_GE(pets._pets.size(), 6u);
    for (const auto& pet : pets._pets) {
        // The id and icon are read right after this, so an empty entry in the catalogue must end
        // the test first.
        ASSERT_TRUE(pet);
        EXPECT_TRUE(Art::IconLibrary::Has(pet->icon)) << pet->Id() << ": " << pet->icon;
    }
    EXPECT_TRUE(Art::IconLibrary::Has(Inventory::PlayerInventory::Instance().coinIcon));
    EXPECT_EQ(GameRewardsManager::Instance().winsPerSkinVideoReward, 5);
}

// The table is imported again in memory and compared with the shipped asset, which catches an edit
// made to only one of them.
TEST_F(ProgressionContent, TheNicknamePoolIsTheImportOfItsTable) {
    std::string csv;
    ASSERT_TRUE(engine::ReadWholeFile(
        std::string(BRISKO_SOURCE_DIR) + "/tools/nicknames/nicknames.csv", csv));
    Nicknames::RandomStringPool imported;
    // The header row is cut off before the import. A table with no line break at all would be
    // passed whole, since npos + 1 wraps round to 0.
    imported.ReadAndReplaceFromCsv(csv.substr(csv.find('\n') + 1), {0});
    auto& shipped = engine::AssetDatabase::Load<Nicknames::RandomStringPool>("NicknamesPool");
    EXPECT_EQ(shipped.values, imported.values)
        << "run the nicknames_pool target after editing the table";
    EXPECT_GE(shipped.values.size(), 200u);
    // A repeated nickname would shrink this set below the size of the pool.
    const std::set<std::string> unique(shipped.values.begin(), shipped.values.end());
    EXPECT_EQ(unique.size(), shipped.values.size());
    // The username is picked by the manager, so the test asks only that it is one of the pool's
    // names.
    EXPECT_EQ(unique.count(Nicknames::NicknamesManager::GetUsername()), 1u);
}

}  // namespace
