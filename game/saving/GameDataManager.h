// The save registry: every persistent sub-system registers here and owns one root key of the
// save document; this asset builds the document from them, writes and reads "brisko.dat" in the
// persistent data folder, applies the auto-save rule, and itself owns the root key "General"
// (the current level and the level at which the last bonus level started).
//
// Saving: nothing is written while video recording is on; an unforced save is written only once
// the main game state has switched auto-save on (it is off at start-up). Loading: a missing file
// leaves every sub-system at its start values; a file that cannot be read is moved aside by the
// save file layer, logged as an error, and the sub-systems keep their values too. So is a file
// with a sub-tree older than its reader that the reader cannot convert (no version of the game
// writes a version below 0, so such a file is damaged), rather than stopping the game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunConfig.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/savefile/SaveFile.h"
#include "game/savefile/SecureHelper.h"
#include "game/saving/ISaveLoadAsJson.h"

class GameDataManager : public RuntimeScriptableSingleton<GameDataManager>,
                        public SaveSystem::ISaveLoadAsJson {
public:
    using Json = SaveSystem::Json;

    static constexpr const char* FileName = "brisko.dat";
    static constexpr int32_t EncriptionKey = SaveSystem::SecureHelper::SaveFileKey;

    ~GameDataManager() override;

    // Where the save file is: the data folder's FileName, of the current engine's run or of
    // `config` (the support commands, which run no engine). The one place that names it.
    [[nodiscard]] static std::filesystem::path SaveFilePath();
    [[nodiscard]] static std::filesystem::path SaveFilePath(const engine::RunConfig& config);

    // Start-up hook after the first scene: zeroes the level counters and registers "General".
    static void Initialize();

    static void Register(SaveSystem::ISaveLoadAsJson& target);
    static void Unregister(SaveSystem::ISaveLoadAsJson& target);

    static void Save() { Save(false); }
    static void Save(bool forceSave);
    static void RequestAutoSave() { Save(); }
    static void Load();
    // Deletes the save file; the state in memory stays. An unreadable file that could not be
    // moved aside is kept.
    static void Erase();

    [[nodiscard]] static Json GetSaveData();
    static void SetSaveData(const Json& json);

    // Reads the value at a path of keys in the last loaded document. With `useLocalData` false
    // the file is loaded again first (every sub-system receives it again). False when a key is
    // missing or the value is not a T.
    template <class T>
    static bool TryGetValue(const std::vector<std::string>& keys, bool useLocalData, T& value);

    [[nodiscard]] static int CurrentLevel() { return Instance().currentLevel_; }
    [[nodiscard]] static int CurrentBonusLevel() { return Instance().currentBonusLevel_; }
    // The largest level count a save file may hold; far past any player, and small enough that
    // the level rules (next level, boss and bonus levels) never overflow.
    static constexpr int MaxLevelCount = 1'000'000'000;
    static void AdvanceLevel() {
        if (Instance().currentLevel_ < MaxLevelCount) ++Instance().currentLevel_;
    }
    static void SetBonusLevel(int levelIndex) { Instance().currentBonusLevel_ = levelIndex; }
    // Puts the progress at a level index (0 to MaxLevelCount), as a tool starting there needs.
    static void SetCurrentLevel(int levelIndex) {
        Instance().currentLevel_ = std::clamp(levelIndex, 0, MaxLevelCount);
    }

    // Saving is off while `suppressed` answers true (the tunables hand in their video recording
    // switch); an empty function, the start value, leaves saving on.
    static void SetSavingSuppressed(std::function<bool()> suppressed) {
        *_savingSuppressed = std::move(suppressed);
    }

    [[nodiscard]] static bool IsAutoSaveEnabled() { return *isAutoSaveEnabled_; }
    static void SetIsAutoSaveEnabled(bool enabled);

    static engine::Event<Json&>& OnSaveDataRequest() { return *onSaveDataRequest_; }
    static engine::Event<const Json&>& OnLoadDataRequest() { return *onLoadDataRequest_; }
    static engine::Event<>& OnLoadDone() { return *onLoadDone_; }

    // How the last Load() went: Loaded, Missing, or a bad file moved aside (with where to) or
    // kept in place. For the app's start-up report and support.
    [[nodiscard]] static const SaveSystem::LoadResult& LastLoadResult() { return *lastLoad_; }
    // The registered type that owns `rootKey` (namespace-qualified), or the key itself.
    [[nodiscard]] static std::string OwnerNameOf(std::string_view rootKey);
    // The registered type that owns `rootKey`, or empty when no sub-system owns it: such a key
    // (a newer version's, or a hand edit) is not checked, and is kept and written back as it is.
    [[nodiscard]] static std::string RegisteredOwnerOf(std::string_view rootKey);

    // The "General" sub-system.
    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "General"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    struct Registration {
        SaveSystem::ISaveLoadAsJson* target;
        engine::EventToken save;
        engine::EventToken load;
    };

    // Why a loaded document cannot be handed to the sub-systems: a sub-tree older than its
    // reader that the reader cannot convert. Nothing when it can.
    [[nodiscard]] static std::optional<std::string> Unconvertible(const Json& document);
    // Moves such a file aside like the save file layer does with unreadable ones; false (and
    // saving stays off) when it cannot.
    static bool MoveUnconvertibleAside();
    // The one object of the save file at SaveFilePath(): it remembers across loads and saves
    // whether the file on disk was checked and whether a bad file is in the way. Made again
    // when the run's data folder changes.
    static SaveSystem::SaveFile& TheSaveFile();

    int currentLevel_ = 0;       // levels completed = index of the next level to play
    int currentBonusLevel_ = 0;  // currentLevel_ when the last bonus level started

    static inline engine::Static<std::optional<Json>> localData_{};
    static inline engine::Static<bool> isAutoSaveEnabled_{false};
    static inline engine::Static<std::function<bool()>> _savingSuppressed{};
    static inline engine::Static<engine::Event<Json&>> onSaveDataRequest_{};
    static inline engine::Static<engine::Event<const Json&>> onLoadDataRequest_{};
    static inline engine::Static<engine::Event<>> onLoadDone_{};
    static inline engine::Static<std::vector<Registration>> registrations_{};
    static inline engine::Static<SaveSystem::LoadResult> lastLoad_{};
    static inline engine::Static<std::shared_ptr<SaveSystem::SaveFile>> saveFile_{};
    // From the last file loaded: the root keys no sub-system owns, and the sub-trees written by
    // a newer version than their reader; both go back into the document unchanged (a newer
    // sub-tree with this version's values for the members it knows).
    static inline engine::Static<Json> keptFromFile_{Json::object()};
    // Set while an unconvertible file could not be moved aside: the reason it is unreadable.
    static inline engine::Static<std::optional<std::string>> unconvertible_{};
};

template <class T>
bool GameDataManager::TryGetValue(const std::vector<std::string>& keys, bool useLocalData,
                                  T& value) {
    if (!useLocalData) Load();
    if (!*localData_ || keys.empty()) return false;
    const Json* node = &**localData_;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        auto it = node->find(keys[i]);
        if (it == node->end() || !it->is_object()) return false;
        node = &*it;
    }
    auto it = node->find(keys.back());
    if (it == node->end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    }
    value = it->template get<T>();
    return true;
}
