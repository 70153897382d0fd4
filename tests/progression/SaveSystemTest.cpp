// The save registry end to end over a real data folder: first start, the auto-save rule, video
// recording, a full round trip through the file, partial files, reloading reads, erasing, and
// bad files that are moved aside while the game goes on from its defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "engine/content/AtomicFile.h"
#include "engine/core/GameError.h"
#include "game/savefile/SaveCodec.h"
#include "game/savefile/SaveMemberTypes.h"
#include "game/saving/SaveLoadManager.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Inventory::PlayerInventory;
using SaveSystem::Json;
using Skins::SkinManager;

// Runs the save path in both directions: the registry gathers one JSON tree from each registered
// sub-system, SaveCodec turns the document into scrambled text, and a load decodes the file and
// hands each tree back. Many tests edit such a document, write it straight to disk and then start
// a new game on the same folder. Restart has to come before StartMainGame there, so that the
// values checked come from the file and not from memory. Files that cannot be used are followed
// through being moved aside, or kept in place when no move is possible.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    // Iterating over a missing folder would throw, so a data folder that was never created counts
    // as empty.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to make results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The result of the read is dropped, so a failed read shows only when the caller compares the
// bytes.
std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

Json ReadDocument(const fs::path& path) {
    SaveSystem::DecodeResult decoded = SaveSystem::SaveCodec::Decode(ReadBytes(path));
    // This has to be an EXPECT, because the ASSERT macros return void and cannot be used in a
    // function that returns a value. After a failed decode the caller gets a null document and the
    // test runs on.
    EXPECT_TRUE(decoded) << decoded.error;
    return decoded ? *decoded.document : Json();
}

class SaveSystemTest : public testing::Test {
protected:
    TempFolder folder;
    fs::path dataFolder = folder / "data";
    // Held in an optional so that a test can end one game and begin another. It follows dataFolder
    // because its initializer reads that member.
    std::optional<ProgressionGame> game{std::in_place, dataFolder};

    // The old engine and managers are destroyed before the new ones are built, so two games never
    // exist at once. The folder is left alone, which means only what was written to disk carries
    // over.
    void Restart() {
        game.reset();
        game.emplace(dataFolder);
    }
};

TEST_F(SaveSystemTest, RegistersEverySubSystemAndBuildsTheDocumentInRegistrationOrder) {
    EXPECT_TRUE(
        game->log.Contains("<color=cyan>GameDataSystem</color> Sub system registered: "
                           "<color=white>Inventory::PlayerInventory</color>"));
    EXPECT_TRUE(game->log.Contains("Sub system registered: <color=white>GameDataManager</color>"));

    const Json document = GameDataManager::GetSaveData();
    std::vector<std::string> keys;
    for (const auto& [key, value] : document.items()) keys.push_back(key);
    // The data manager is the first to be initialised, yet its own "General" key comes last in the
    // document.
    EXPECT_EQ(keys, (std::vector<std::string>{"Player Inventory", "Skins", "Pets", "Rewards",
                                              "GeneralGameplay", "General"}));
    // "General" leads with its version; the others end with it.
    EXPECT_EQ(document["General"].begin().key(), "VERSION");
    for (const char* key : {"Player Inventory", "Skins", "Pets", "Rewards", "GeneralGameplay"}) {
        // An empty tree gives an empty string here, since stepping back from the end of an empty
        // object is undefined. The check then fails cleanly instead of crashing.
        EXPECT_EQ(document[key].items().begin() == document[key].items().end()
                      ? std::string()
                      : std::prev(document[key].end()).key(),
                  "VERSION")
            << key;
        EXPECT_EQ(document[key]["VERSION"], 0) << key;
    }
}

TEST_F(SaveSystemTest, ASubSystemRegisteredTwiceLoadsOnceAndUnregisteredIsLeftOut) {
    int loads = 0;
    // The smallest possible sub-system: it saves an empty object and counts how often it is
    // loaded.
    struct Counter : SaveSystem::ISaveLoadAsJson {
        int* loads;
        explicit Counter(int* n) : loads(n) {}
        int CurrentVersion() const override { return 0; }
        std::string RootKey() const override { return "Counter"; }
        Json GetSave() override { return Json::object(); }
        void Load(const Json&) override { ++*loads; }
        void UpdateSaveData(Json&) override {}
    } counter(&loads);
    GameDataManager::Register(counter);
    GameDataManager::Register(counter);
    // SetSaveData rejects a tree without "VERSION", and Counter's GetSave returns none, so
    // GetSaveData must have added it. With two registrations in force, the count would be 2.
    GameDataManager::SetSaveData(GameDataManager::GetSaveData());
    EXPECT_EQ(loads, 1);
    // The counter is a local variable, so it has to leave the registry before the scope ends, or
    // the registry would refer to a destroyed object.
    GameDataManager::Unregister(counter);
    EXPECT_FALSE(GameDataManager::GetSaveData().contains("Counter"));
}

TEST_F(SaveSystemTest, FirstStartWithoutAFileKeepsTheStartValues) {
    int loadDone = 0;
    // Subscribed before StartMainGame, because the load happens inside that call. The event fires
    // even when there is no file.
    GameDataManager::OnLoadDone().Subscribe([&] { ++loadDone; });
    game->StartMainGame();

    EXPECT_TRUE(
        game->log.Contains("FileName:" + dataFolder.string() + "/brisko.dat doesnt exists"));
    EXPECT_EQ(loadDone, 1);
    EXPECT_EQ(GameDataManager::LastLoadResult().status, SaveSystem::LoadStatus::Missing);
    EXPECT_EQ(GameDataManager::CurrentLevel(), 0);
    EXPECT_EQ(PlayerInventory::GetCoin(), 0);
    // Index 0 is the default skin and is owned from the start, so four of the five remain.
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(GeneralGameplayManager::PlayerName(), "Player");
    bool sound = false;
    // The lookup reads loaded data, and nothing was loaded, so it fails instead of reporting the
    // sub-system's start value.
    EXPECT_FALSE(GameDataManager::TryGetValue<bool>({"GeneralGameplay", "Sound"}, true, sound));
    EXPECT_TRUE(FilesIn(dataFolder).empty()) << "a load writes nothing";
}

TEST_F(SaveSystemTest, UnforcedSavesWaitForAutoSaveAndForcedSavesDoNot) {
    struct Case {
        bool autoSave;
        bool force;
        bool written;
        const char* line;
    } cases[] = {
        {false, false, false,
         " Save request <color=yellow> Denied </color> | ForceSave:False  AutoSave:False"},
        {false, true, true,
         "Save request: <color=green>  Success </color> | ForceSave:True AutoSave:False"},
        {true, false, true,
         "Save request: <color=green>  Success </color> | ForceSave:False AutoSave:True"},
        {true, true, true,
         "Save request: <color=green>  Success </color> | ForceSave:True AutoSave:True"},
    };
    for (const Case& c : cases) {
        Restart();
        // The folder is emptied so that a file found afterwards can only come from this case's
        // save, while the new game brings an empty log.
        fs::remove_all(dataFolder);
        if (c.autoSave) {
            GameDataManager::SetIsAutoSaveEnabled(true);
            EXPECT_TRUE(game->log.Contains("<color=yellow>    |||     </color> AutoSave:True"));
        }
        GameDataManager::Save(c.force);
        EXPECT_EQ(game->log.Count(c.line), 1) << c.line;
        EXPECT_EQ(fs::exists(game->SavePath()), c.written) << c.line;
        if (c.written) {
            EXPECT_TRUE(game->log.Contains("File saved at:" + game->SavePath().string()));
        }
    }
}

TEST_F(SaveSystemTest, RecordingVideoWritesAndLogsNothing) {
    game->tunables->isRecordingVideo = true;
    GameDataManager::SetIsAutoSaveEnabled(true);
    game->log.Clear();
    // Either the force flag or auto-save would normally be enough to write a file, so the
    // recording flag has to override both. The coin change below also asks for a save and is
    // silenced the same way.
    GameDataManager::Save(true);
    GameDataManager::Save(false);
    PlayerInventory::Modify("Coin", 5, true);
    EXPECT_FALSE(fs::exists(game->SavePath()));
    EXPECT_EQ(game->log.Count("Save request"), 0);
}

TEST_F(SaveSystemTest, AWrittenFileRestoresEveryMemberOfEveryRootKey) {
    game->StartMainGame();
    // The values set from here on differ from the start values, so a member lost on the way would
    // show up after the restart.
    for (int i = 0; i < 7; ++i) GameDataManager::AdvanceLevel();
    GameDataManager::SetBonusLevel(6);
    GeneralGameplayManager::SetSound(false);
    GeneralGameplayManager::SetMusic(false);
    GeneralGameplayManager::SetVibration(false);
    GeneralGameplayManager::SetNotification(false);
    // Any text survives: accents, Hangul, an emoji beyond the basic plane, quotes, a backslash.
    const std::string name = "Ñandú \"김\" \\ 🐉";
    GeneralGameplayManager::SetPlayerName(name);
    GeneralGameplayManager::SetShowJoystick(false);
    GeneralGameplayManager::SetJoystickSize(1.5f);
    GeneralGameplayManager::SetGraphicsQuality(0);
    PlayerInventory::Modify("Coin", 42, false);
    PlayerInventory::AddKeys(3, false);
    PlayerInventory::Modify("Gem", 2, false);
    // Set before the unlocks below. Skins 2 and 3 are unlocked and neither is the target, so the
    // target is still 4 when the file is written.
    SkinManager::SetCurrentUnlockingSkinIndex(4);
    SkinManager::Unlock(2);
    // The second argument also makes the skin active. Index 3 is "Sun", the name expected after
    // the reload.
    SkinManager::Unlock(*game->skinAssets[3], true);
    game->pets->Unlock(1);
    game->pets->Unlock(3);
    for (int i = 0; i < 4; ++i) game->rewards->OnWinStatePreEnter();
    GameDataManager::Save();
    const std::string written = ReadBytes(game->SavePath());
    // Root keys and member names such as "Player Inventory" contain this word, so plain text would
    // show it whatever the values are.
    EXPECT_EQ(written.find("Player"), std::string::npos) << "the file is scrambled";

    Restart();
    // The new game has not loaded yet, which proves that the 42 coins seen later come from the
    // file.
    EXPECT_EQ(PlayerInventory::GetCoin(), 0);
    game->StartMainGame();
    EXPECT_EQ(GameDataManager::LastLoadResult().status, SaveSystem::LoadStatus::Loaded);
    EXPECT_EQ(GameDataManager::CurrentLevel(), 7);
    EXPECT_EQ(GameDataManager::CurrentBonusLevel(), 6);
    EXPECT_FALSE(GeneralGameplayManager::Sound());
    EXPECT_FALSE(GeneralGameplayManager::Music());
    EXPECT_FALSE(GeneralGameplayManager::Vibration());
    EXPECT_FALSE(GeneralGameplayManager::Notification());
    EXPECT_EQ(GeneralGameplayManager::PlayerName(), name);
    EXPECT_FALSE(GeneralGameplayManager::ShowJoystick());
    EXPECT_FLOAT_EQ(GeneralGameplayManager::JoystickSize(), 1.5f);
    EXPECT_EQ(GeneralGameplayManager::GraphicsQuality(), 0);
    EXPECT_EQ(PlayerInventory::GetCoin(), 42);
    EXPECT_EQ(PlayerInventory::GetKeys(), 3);
    EXPECT_EQ(PlayerInventory::Get("Gem"), 2);
    // Of indexes 0 to 4, the default 0 and the unlocked 2 and 3 are owned, which leaves 1 and 4.
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{1, 4}));
    EXPECT_EQ(SkinManager::CurrentUnlockingSkinIndex(), 4);
    ASSERT_NE(SkinManager::ActiveSkin(), nullptr);
    EXPECT_EQ(SkinManager::ActiveSkin()->Id(), "Sun");
    EXPECT_TRUE(Pets::PetsManager::IsOwned(1));
    EXPECT_TRUE(Pets::PetsManager::IsOwned(3));
    EXPECT_FALSE(Pets::PetsManager::IsOwned(0));
    EXPECT_EQ(game->rewards->RemainingWinsForVideoReward(), 4);
    // Saving the loaded state again gives the same bytes.
    GameDataManager::Save();
    EXPECT_EQ(ReadBytes(game->SavePath()), written);
}

TEST_F(SaveSystemTest, AMissingRootKeyLeavesThatSubSystemAtItsStartValues) {
    game->StartMainGame();
    // The skin and coin changes are made before the document is taken, so their absence after the
    // reload is due to the erased parts.
    SkinManager::Unlock(2);
    PlayerInventory::Modify("Coin", 9, false);
    Json document = GameDataManager::GetSaveData();
    document.erase("Skins");
    document.erase("Pets");
    // Only "Items" is removed. The tree keeps its "VERSION", without which the whole file would be
    // refused.
    document["Player Inventory"].erase("Items");
    // Serves as the control: level 3 after the restart shows that the file was loaded and not set
    // aside.
    document["General"]["CurrentLevel"] = 3;
    // Written directly, because a normal save would build the document from the sub-systems and
    // lose the edits.
    engine::WriteFileAtomically(game->SavePath(), SaveSystem::SaveCodec::Encode(document));

    Restart();
    game->StartMainGame();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 3);
    EXPECT_EQ(SkinManager::GetNotOwnedIndexes(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(Pets::PetsManager::IsOwned(0));
    EXPECT_EQ(PlayerInventory::GetCoin(), 0) << "a sub-tree without \"Items\" keeps the counts";
}

TEST_F(SaveSystemTest, WhatThisVersionCannotReadSurvivesARoundTrip) {
    game->StartMainGame();
    Json document = GameDataManager::GetSaveData();
    document["General"]["CurrentLevel"] = 3;
    // A root key of a newer version (or a hand edit), and a sub-tree a newer version wrote.
    document["FutureThing"] = Json::parse(R"({"x": 1, "list": [1, "a"]})");
    // The sub-systems here write version 0, so 99 stands for a later one. The load must neither
    // fail nor convert it.
    document["Skins"]["VERSION"] = 99;
    document["Skins"]["Sparkle"] = "gold";
    engine::WriteFileAtomically(game->SavePath(), SaveSystem::SaveCodec::Encode(document));

    Restart();
    game->StartMainGame();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 3) << "progress kept";
    EXPECT_EQ(GameDataManager::LastLoadResult().status, SaveSystem::LoadStatus::Loaded);
    EXPECT_EQ(game->log.Count("root key \"FutureThing\" belongs to no part"), 1);
    EXPECT_EQ(game->log.Count("root key \"Skins\" has \"VERSION\" 99, newer"), 1);

    // Moves the level from 3 to 4, so the saved file has to combine this run's values with the
    // parts that were only carried along.
    GameDataManager::AdvanceLevel();
    GameDataManager::Save(true);
    SaveSystem::DecodeResult decoded = SaveSystem::SaveCodec::Decode(
        ReadBytes(game->SavePath()), SaveSystem::SecureHelper::SaveFileKey,
        GameDataManager::RegisteredOwnerOf);
    // An ASSERT, since the document is dereferenced on the next statement.
    ASSERT_TRUE(decoded) << decoded.error;
    const Json saved = *decoded.document;
    EXPECT_EQ(saved["FutureThing"], document["FutureThing"]) << "written back unchanged";
    EXPECT_EQ(saved["Skins"]["VERSION"], 99) << "never downgraded";
    EXPECT_EQ(saved["Skins"]["Sparkle"], "gold");
    EXPECT_EQ(saved["General"]["CurrentLevel"], 4) << "this run's values where it understands";
}

TEST_F(SaveSystemTest, AnOutOfRangeMemberKeepsItsDefaultAndCostsNothingElse) {
    using Pointer = Json::json_pointer;
    // Each case damages one member of an otherwise good document. The check runs on the file saved
    // after the load, so it sees what the game kept, not just what it logged.
    struct Case {
        const char* member;  // a JSON pointer into the document
        Json value;
        const char* logged;  // in the one line logged
        std::function<void(const Json& saved)> expect;
    };
    // The values cover both ends of the ranges as well as numbers that do not fit the member's
    // type: 2147483648 is one more than a 32-bit int can hold, and -3.5 is no integer. All are
    // reported as out of range, and the defaults differ by member: 0 for the level, 1.0 for the
    // joystick and 2 for the graphics quality.
    const Case cases[] = {
        {"/General/CurrentLevel", -3,
         R"(Save file: "General"."CurrentLevel" is -3, outside 0 to 1000000000; keeping the default)",
         [](const Json& saved) { EXPECT_EQ(saved["General"]["CurrentLevel"], 0); }},
        {"/General/CurrentLevel", 2147483648u, R"("CurrentLevel" is 2147483648, outside 0 to)",
         [](const Json& saved) { EXPECT_EQ(saved["General"]["CurrentLevel"], 0); }},
        {"/General/CurrentBonusLevel", -7, R"("General"."CurrentBonusLevel" is -7, outside 0 to)",
         [](const Json& saved) { EXPECT_EQ(saved["General"]["CurrentBonusLevel"], 0); }},
        {"/GeneralGameplay/JoystickSize", 1e300,
         R"("GeneralGameplay"."JoystickSize" is 1e+300, outside 0.1 to 10.0; keeping the default)",
         [](const Json& saved) { EXPECT_EQ(saved["GeneralGameplay"]["JoystickSize"], 1.0); }},
        {"/GeneralGameplay/JoystickSize", -5, R"("JoystickSize" is -5, outside 0.1 to 10.0)",
         [](const Json& saved) { EXPECT_EQ(saved["GeneralGameplay"]["JoystickSize"], 1.0); }},
        {"/GeneralGameplay/GraphicsQuality", 99, R"("GraphicsQuality" is 99, outside 0 to 2)",
         [](const Json& saved) { EXPECT_EQ(saved["GeneralGameplay"]["GraphicsQuality"], 2); }},
        {"/GeneralGameplay/GraphicsQuality", -3.5, R"("GraphicsQuality" is -3.5, outside 0 to 2)",
         [](const Json& saved) { EXPECT_EQ(saved["GeneralGameplay"]["GraphicsQuality"], 2); }},
        {"/Player Inventory/Items/Coin", -500,
         R"("Player Inventory"."Items"."Coin" is -500, outside 0 to 2147483647)",
         [](const Json& saved) {
             // The bad count is left out altogether, not stored as 0, so "Key" is the only item.
             EXPECT_EQ(saved["Player Inventory"]["Items"], Json({{"Key", 3}}));
         }},
        {"/Rewards/remainingWins", -1, R"("Rewards"."remainingWins" is -1, outside 0 to)",
         [](const Json& saved) { EXPECT_EQ(saved["Rewards"]["remainingWins"], 0); }},
        {"/Pets/Owned", Json::array({-4, 2}), R"("Pets"."Owned" is -4, outside 0 to)",
         [](const Json& saved) { EXPECT_EQ(saved["Pets"]["Owned"], Json::array({2})); }},
        {"/Skins/CurrentUnlockSkinId", 5, R"("Skins"."CurrentUnlockSkinId" is 5, outside -1 to 4)",
         [](const Json& saved) {
             // Out of the catalogue: a new target is drawn from the locked skins.
             const Json target = saved["Skins"]["CurrentUnlockSkinId"];
             // The draw is random, so only its range can be checked. Index 0 is the default skin
             // and already owned, which leaves 1 to 4.
             EXPECT_TRUE(target.is_number_integer() && target >= 1 && target <= 4) << target;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The first restart gives start values from which to build the document, free of the
        // previous case. The second one, after the write, makes the load begin from a new game.
        Restart();
        fs::remove_all(dataFolder);
        Json document = GameDataManager::GetSaveData();
        // What must load beside the bad member.
        document["GeneralGameplay"]["PlayerName"] = "Ana";
        document["Player Inventory"]["Items"]["Key"] = 3;
        // Assigning through a JSON pointer creates the member if it is not there yet, so a case
        // may name an item that the new game does not hold.
        document[Pointer(c.member)] = c.value;
        fs::create_directories(dataFolder);
        engine::WriteFileAtomically(game->SavePath(), SaveSystem::SaveCodec::Encode(document));

        Restart();
        game->StartMainGame();
        EXPECT_EQ(GameDataManager::LastLoadResult().status, SaveSystem::LoadStatus::Loaded);
        EXPECT_EQ(game->log.Count(c.logged), 1);
        // Each range message contains this word, so a count of one means that no neighbouring
        // member was rejected too.
        EXPECT_EQ(game->log.Count("outside"), 1) << "one line, for the bad member only";
        EXPECT_EQ(GeneralGameplayManager::PlayerName(), "Ana");
        EXPECT_EQ(PlayerInventory::GetKeys(), 3);

        GameDataManager::Save(true);
        c.expect(ReadDocument(game->SavePath()));
    }
}

TEST_F(SaveSystemTest, EveryMemberTheGameWritesIsInTheWriteCommandsTypeTable) {
    // Every optional member present: an active skin, owned skins and pets, an item.
    SkinManager::Unlock(*game->skinAssets[2], true);
    game->pets->Unlock(1);
    PlayerInventory::Modify("Coin", 4, false);
    const Json document = GameDataManager::GetSaveData();
    for (const auto& [rootKey, tree] : document.items()) {
        // The table is static and the registry is live, so the two must name the same owner for
        // each root key. A renamed or new sub-system has to be changed in both.
        EXPECT_EQ(SaveSystem::SaveMemberTypes::OwnerOf(rootKey),
                  GameDataManager::RegisteredOwnerOf(rootKey))
            << rootKey;
        for (const auto& [member, value] : tree.items()) {
            // Every tree carries its version, which is not a member of the table.
            if (member == "VERSION") continue;
            EXPECT_NE(SaveSystem::SaveMemberTypes::Find(rootKey, member), nullptr)
                << '"' << rootKey << "\".\"" << member << "\" is missing from the table";
        }
    }
    EXPECT_EQ(SaveSystem::SaveMemberTypes::CheckTypes(document), std::nullopt);
    // And the table lists nothing the game no longer writes.
    for (const SaveSystem::SaveMember& entry : SaveSystem::SaveMemberTypes::All()) {
        const auto tree = document.find(entry.rootKey);
        EXPECT_TRUE(tree != document.end() && tree->contains(entry.member))
            << entry.rootKey << " " << entry.member;
    }
}

TEST_F(SaveSystemTest, TryGetValueReadsAPathAndCanReloadEverythingFirst) {
    game->StartMainGame();
    GeneralGameplayManager::SetVibration(false);
    PlayerInventory::Modify("Coin", 5, false);
    GameDataManager::Save();
    // The load makes the saved values the local data. The later 100 coins are then only in memory,
    // so 105 and 5 tell the two sources apart.
    GameDataManager::Load();
    PlayerInventory::Modify("Coin", 100, false);  // not saved

    bool vibration = true;
    EXPECT_TRUE(
        GameDataManager::TryGetValue<bool>({"GeneralGameplay", "Vibration"}, true, vibration));
    EXPECT_FALSE(vibration);
    EXPECT_EQ(PlayerInventory::GetCoin(), 105) << "local data reads touch nothing";
    int wrongKind = 0;
    // The path exists but holds a bool, and a bool is not converted to an int.
    EXPECT_FALSE(
        GameDataManager::TryGetValue<int>({"GeneralGameplay", "Vibration"}, true, wrongKind));
    std::string missing;
    EXPECT_FALSE(GameDataManager::TryGetValue<std::string>({"Nope", "PlayerName"}, true, missing));

    int loadDone = 0;
    // Subscribed after the explicit loads above, so the count of one belongs to the reload inside
    // the lookup.
    GameDataManager::OnLoadDone().Subscribe([&] { ++loadDone; });
    int coins = 0;
    EXPECT_TRUE(
        GameDataManager::TryGetValue<int>({"Player Inventory", "Items", "Coin"}, false, coins));
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(loadDone, 1);
    EXPECT_EQ(PlayerInventory::GetCoin(), 5) << "the reload discarded the unsaved change";
}

TEST_F(SaveSystemTest, EraseRemovesTheFileButNotTheStateInMemory) {
    game->StartMainGame();
    PlayerInventory::Modify("Coin", 7, true);
    ASSERT_TRUE(fs::exists(game->SavePath()));
    GameDataManager::Erase();
    EXPECT_FALSE(fs::exists(game->SavePath()));
    EXPECT_EQ(PlayerInventory::GetCoin(), 7);
    // Memory still holds the 7 coins, so the next save brings the file back in full. Erasing does
    // not reset the progress of a running game.
    GameDataManager::Save();
    EXPECT_EQ(ReadDocument(game->SavePath())["Player Inventory"]["Items"]["Coin"], 7);
}

TEST_F(SaveSystemTest, ABadFileIsMovedAsideAndTheGameStartsFromItsDefaults) {
    // A good file to damage.
    game->StartMainGame();
    PlayerInventory::Modify("Coin", 50, true);
    const std::string good = ReadBytes(game->SavePath());
    Json noVersion = GameDataManager::GetSaveData();
    // The document is encoded properly after this edit, so decoding succeeds and the version check
    // is what rejects it.
    noVersion["Skins"].erase("VERSION");
    Json olderVersion = GameDataManager::GetSaveData();
    olderVersion["Skins"]["VERSION"] = -1;  // no version of the game writes one

    // The first four inputs fail while being decoded, the last two only at the version check, and
    // both routes must end the same way. The "plain text" case is valid JSON that was never
    // scrambled, so unscrambling it spoils it. The reason is searched for inside the error, which
    // may say more.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not JSON"},
        {"corrupt bytes", std::string("\xff\xfe garbage \x80"), "not UTF-8"},
        {"plain text", "{\"General\": 1}", "not JSON"},
        {"no VERSION", SaveSystem::SaveCodec::Encode(noVersion),
         "El archivo NO contiene la VersionKey 'VERSION' para el tipo de archivo: "
         "Skins::SkinManager"},
        {"an older version that cannot be converted", SaveSystem::SaveCodec::Encode(olderVersion),
         "root key \"Skins\" has \"VERSION\" -1, older than Skins::SkinManager reads, and cannot "
         "be converted"},
    };
    for (const Case& c : cases) {
        Restart();
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        // The stream is a temporary, so the file is closed before the load reads it. Binary mode
        // keeps the bytes exact for the comparisons below.
        std::ofstream(game->SavePath(), std::ios::binary) << c.bytes;

        game->StartMainGame();
        const auto& result = GameDataManager::LastLoadResult();
        EXPECT_EQ(result.status, SaveSystem::LoadStatus::MovedAside) << c.what;
        // The 50 coins of the good file must not leak through, not even from the half of it that
        // was kept.
        EXPECT_EQ(PlayerInventory::GetCoin(), 0) << c.what;
        EXPECT_EQ(GameDataManager::CurrentLevel(), 0) << c.what;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(game->log.Contains("moved it to '" + result.movedTo.string())) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(result.movedTo.filename().string().rfind("brisko.dat.bad-", 0), 0u) << c.what;
        EXPECT_EQ(ReadBytes(result.movedTo), c.bytes) << c.what << ": the bad file is kept";

        // The game goes on and saves again; the moved-aside file stays as it was.
        PlayerInventory::Modify("Coin", 1, true);
        EXPECT_EQ(ReadDocument(game->SavePath())["Player Inventory"]["Items"]["Coin"], 1) << c.what;
        EXPECT_EQ(ReadBytes(result.movedTo), c.bytes) << c.what;
    }
}

TEST_F(SaveSystemTest, ABadFileThatCannotBeMovedAsideIsNeitherOverwrittenNorErased) {
    Json olderVersion = GameDataManager::GetSaveData();
    olderVersion["Pets"]["VERSION"] = -3;
    // One file cannot be decoded and the other decodes but has a version that cannot be converted,
    // so both ways of failing are tried.
    const std::string files[] = {"bad", SaveSystem::SaveCodec::Encode(olderVersion)};
    for (const std::string& bytes : files) {
        Restart();
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        std::ofstream(game->SavePath(), std::ios::binary) << bytes;
        // Every name it could be moved to in the next few seconds is taken.
        const auto now = std::chrono::system_clock::now();
        // The name depends on the second and the attempt number, so 3 x 1000 = 3000 empty files
        // are made. Three seconds are covered because the clock may move on between this loop and
        // the load.
        for (int second = 0; second < 3; ++second) {
            for (int attempt = 1; attempt <= 1000; ++attempt) {
                std::ofstream(SaveSystem::SaveFile::QuarantinePath(
                    game->SavePath(), now + std::chrono::seconds(second), attempt));
            }
        }
        game->StartMainGame();
        EXPECT_EQ(GameDataManager::LastLoadResult().status, SaveSystem::LoadStatus::BadFileKept);
        // Nothing from the rejected file may be applied, so no pet is owned.
        EXPECT_FALSE(Pets::PetsManager::IsOwned(0));
        PlayerInventory::Modify("Coin", 1, true);
        // The coin change asks for a save while the bad file still holds the name. Writing would
        // destroy it, so the request has to fail, and the erase below is refused for the same
        // reason.
        EXPECT_EQ(game->log.Count("Save request: <color=red>  Failed </color>"), 1);
        GameDataManager::Erase();
        EXPECT_TRUE(game->log.Contains("Not erasing '" + game->SavePath().string()));
        EXPECT_EQ(ReadBytes(game->SavePath()), bytes);
    }
}

TEST_F(SaveSystemTest, ASubTreeWithoutVersionHandedInDirectlyIsAnError) {
    Json document = GameDataManager::GetSaveData();
    document["Rewards"].erase("VERSION");
    // No file is involved in this call, so there is nothing to move aside and the error reaches
    // the caller. It names the sub-system whose tree is at fault.
    EXPECT_EQ(testsupport::ErrorOf([&] { GameDataManager::SetSaveData(document); }),
              "El archivo NO contiene la VersionKey 'VERSION' para el tipo de archivo: "
              "GameRewardsManager");
}

TEST_F(SaveSystemTest, AFailedWriteIsReportedAndTheNextSaveWritesTheState) {
    fs::create_directories(folder.Path());
    std::ofstream(folder / "blocker") << "a file where the data folder should be";
    // A regular file stands where a parent folder is needed, so the data folder cannot be created
    // and the write fails.
    engine::Engine::Current().config().dataFolder = folder / "blocker" / "data";
    GameDataManager::SetIsAutoSaveEnabled(true);
    // The failure is logged and not thrown, and the three coins stay in memory for the next save
    // to write.
    PlayerInventory::Modify("Coin", 3, true);
    EXPECT_EQ(game->log.Count(
                  "Save request: <color=red>  Failed </color> | ForceSave:False AutoSave:True"),
              1);
    EXPECT_EQ(game->log.Count("Success"), 0);

    // The path is taken from the configuration at each save, so restoring it is enough and no
    // restart is needed.
    engine::Engine::Current().config().dataFolder = dataFolder;
    GameDataManager::Save();
    EXPECT_EQ(ReadDocument(game->SavePath())["Player Inventory"]["Items"]["Coin"], 3);
}

TEST(SaveLoadManager, PlainAndScrambledTextRoundTrip) {
    TempFolder folder;
    engine::Engine engine;
    engine::LogCapture log;
    engine::Engine::Current().config().dataFolder = folder.Path();
    const Json document = {{"General", {{"VERSION", 0}, {"CurrentLevel", 2}}}};
    // Each round writes over the same file and reads it with the key it was written with, so a
    // leftover from the round before would not go unnoticed if its key differed.
    for (int32_t key : {0x015A, 0, 0x0007}) {
        SaveLoadManager::SaveEncryptedJson(document, "other.dat", key);
        const SaveSystem::LoadResult result = SaveLoadManager::LoadEncryptedJson("other.dat", key);
        ASSERT_TRUE(result.document) << key << ": " << result.error;
        EXPECT_EQ(*result.document, document) << key;
    }
    EXPECT_TRUE(log.Contains("Loading: other.dat"));
    EXPECT_EQ(SaveLoadManager::GetFilePath("x"), folder.Path().string() + "/x");
    SaveLoadManager::Delete("other.dat");
    // Delete takes a name inside the data folder, whereas Exists takes a full path, hence the call
    // to GetFilePath.
    EXPECT_FALSE(SaveLoadManager::Exists(SaveLoadManager::GetFilePath("other.dat")));
    // Reading a file that is gone gives an empty result and does not throw.
    EXPECT_FALSE(SaveLoadManager::LoadText("other.dat"));
}

}  // namespace
