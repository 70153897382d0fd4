/*
 * Collects the game's save document from registered sub-systems, writes it through SaveFile, and
 * hands a loaded document back to them. Register subscribes a save step and a load step for each
 * sub-system; Save invokes the first kind through GetSaveData, Load the second through
 * SetSaveData. Sub-systems must be registered before Load, which uses the registrations to decide
 * which sub-trees can be read, converted or only kept. Content this version cannot fully read is
 * held in keptFromFile_ and merged into later saves. This class is also a sub-system itself,
 * owning the two level counters.
 */
#include "game/saving/GameDataManager.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <typeinfo>

#include "engine/content/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/saving/ISaveAsJsonUtilities.h"
#include "game/saving/SaveLoadManager.h"
#include "game/saving/SaveRanges.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The subscribed steps hold a raw pointer to this object, so they must be gone before it is.
GameDataManager::~GameDataManager() {
    // At engine teardown the registry is reset with the other statics; nothing to undo then.
    if (engine::Engine::HasCurrent()) Unregister(*this);
}

std::filesystem::path GameDataManager::SaveFilePath() {
    return SaveFilePath(engine::Engine::Current().config());
}

// Takes the configuration as an argument, so the path can be worked out without a current engine.
std::filesystem::path GameDataManager::SaveFilePath(const engine::RunConfig& config) {
    return config.DataFolder() / FileName;
}

SaveSystem::SaveFile& GameDataManager::TheSaveFile() {
    const std::filesystem::path path = SaveFilePath();
    // Created on first use and replaced when the path differs, for example under another data
    // folder. While the path stays the same the object must be kept, because it remembers whether
    // the file was checked and whether a bad one is still in place.
    if (!*saveFile_ || (*saveFile_)->Path() != path) {
        saveFile_ = std::make_shared<SaveSystem::SaveFile>(
            path, [](std::string_view line) { engine::Log::Error(line); },
            [](std::string_view rootKey) { return RegisteredOwnerOf(rootKey); });
    }
    return **saveFile_;
}

// Resets the counters before registering, so a start without a save file begins at level 0 and not
// with values left from an earlier run.
void GameDataManager::Initialize() {
    GameDataManager& self = Instance();
    self.currentLevel_ = 0;
    self.currentBonusLevel_ = 0;
    Register(self);
}

void GameDataManager::Register(SaveSystem::ISaveLoadAsJson& target) {
    engine::Log::Info("<color=cyan>GameDataSystem</color> Sub system registered: <color=white>" +
                      engine::FullTypeName(typeid(target)) + "</color>");
    // Registering again replaces the earlier steps: a sub-system saves and loads once.
    Unregister(target);
    // The steps capture this pointer, not a copy of the sub-system. The target must therefore
    // outlive its registration or call Unregister before it is destroyed.
    SaveSystem::ISaveLoadAsJson* source = &target;
    Registration entry{source, {}, {}};
    entry.save = onSaveDataRequest_->Subscribe([source](Json& mainData) {
        SaveSystem::ISaveAsJsonUtilities::SaveData(*source, mainData);
    });
    entry.load = onLoadDataRequest_->Subscribe([source](const Json& mainData) {
        SaveSystem::ISaveAsJsonUtilities::LoadData(*source, mainData);
    });
    // Added only once both subscriptions exist, because Unregister needs the two handles stored in
    // the entry to undo them.
    registrations_->push_back(entry);
}

// Does nothing for a target that was not registered, which is what lets Register call it
// unconditionally.
void GameDataManager::Unregister(SaveSystem::ISaveLoadAsJson& target) {
    auto& list = *registrations_;
    for (auto it = list.begin(); it != list.end();) {
        if (it->target == &target) {
            // Both handles live in the list entry, so they are used before erase destroys it.
            // Erase returns the next valid position, hence the loop without an increment in its
            // header.
            onSaveDataRequest_->Unsubscribe(it->save);
            onLoadDataRequest_->Unsubscribe(it->load);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

std::string GameDataManager::OwnerNameOf(std::string_view rootKey) {
    for (const Registration& entry : *registrations_) {
        if (entry.target->RootKey() == rootKey) return engine::FullTypeName(typeid(*entry.target));
    }
    // Falls back to the key itself, so a message has something to show. RegisteredOwnerOf below
    // returns an empty string instead, which its callers use to tell that no sub-system is
    // registered for the key.
    return std::string(rootKey);
}

std::string GameDataManager::RegisteredOwnerOf(std::string_view rootKey) {
    for (const Registration& entry : *registrations_) {
        if (entry.target->RootKey() == rootKey) return engine::FullTypeName(typeid(*entry.target));
    }
    return {};
}

namespace {

// What of a loaded document this version must keep although it cannot read it: root keys no
// sub-system owns, and sub-trees newer than their reader. Each is logged once, at load.
GameDataManager::Json KeptFromFile(const GameDataManager::Json& document,
                                   const std::function<int(const std::string&)>& readerVersion) {
    GameDataManager::Json kept = GameDataManager::Json::object();
    for (const auto& [key, tree] : document.items()) {
        const int reader = readerVersion(key);
        const std::string quoted = GameDataManager::Json(key).dump();
        // A negative version is the callback's sign that no registered sub-system has this root
        // key. The whole tree is kept, whatever its JSON type.
        if (reader < 0) {
            engine::Log::Warning("Save file: root key " + quoted +
                                 " belongs to no part of this version; kept as it is");
            kept[key] = tree;
            continue;
        }
        // A tree that is not an object yields the end iterator, as does one without the member, so
        // the test below covers both. With a reader at version 2, a tree with "VERSION" 3 is kept,
        // while one with 2 or 1 is not, since the sub-system writes it anew.
        const auto version = tree.is_object() ? tree.find("VERSION") : tree.end();
        if (version != tree.end() && version->is_number_integer() &&
            version->get<std::int64_t>() > reader) {
            engine::Log::Warning("Save file: root key " + quoted + " has \"VERSION\" " +
                                 version->dump() + ", newer than this version reads (" +
                                 std::to_string(reader) +
                                 "); read as far as understood and kept as it is");
            kept[key] = tree;
        }
    }
    return kept;
}

}  // namespace

void GameDataManager::Save(bool forceSave) {
    // The suppression callback is optional. When it says yes, even a forced save ends here,
    // without a log line.
    if (*_savingSuppressed && (*_savingSuppressed)()) return;
    const bool autoSave = *isAutoSaveEnabled_;
    const std::string flags = std::string("ForceSave:") + TrueFalse(forceSave);
    // A forced save ignores the auto-save setting; any other request is turned down while
    // auto-save is off.
    if (!forceSave && !autoSave) {
        engine::Log::Info(std::string(" Save request <color=yellow> Denied </color> | ") + flags +
                          "  AutoSave:" + TrueFalse(autoSave));
        return;
    }
    // The document is complete before the file is touched, so a sub-system that throws while
    // writing its part leaves the old file alone.
    const Json document = GetSaveData();
    try {
        // A file whose sub-trees cannot be converted stays until it is out of the way.
        if (unconvertible_->has_value() && !MoveUnconvertibleAside()) {
            throw engine::FileError("Not saving: '" + SaveFilePath().string() +
                                    "' is unreadable and could not be moved aside");
        }
        SaveSystem::SaveFile& file = TheSaveFile();
        // Throws FileError when the write fails or an unreadable file still blocks the path, which
        // leads to the handler below and skips the success message.
        file.Save(document);
        engine::Log::Info("File saved at:" + file.Path().string());
    } catch (const engine::FileError& e) {
        // The state in memory stays and is written by the next save that succeeds.
        engine::Log::Error(std::string("Save request: <color=red>  Failed </color> | ") + flags +
                           " AutoSave:" + TrueFalse(autoSave) + " | " + e.what());
        return;
    }
    engine::Log::Info(std::string("Save request: <color=green>  Success </color> | ") + flags +
                      " AutoSave:" + TrueFalse(autoSave));
}

void GameDataManager::Load() {
    const std::string path = SaveFilePath().string();
    if (SaveLoadManager::Exists(path)) {
        engine::Log::Info(std::string("Loading: ") + FileName);
        SaveSystem::LoadResult result = TheSaveFile().Load();
        // The document is taken out before the result is stored, so lastLoad_ serves for the
        // status, the new path and the error, not for the content.
        std::optional<Json> document = std::move(result.document);
        lastLoad_ = std::move(result);
        if (document) {
            // Checked for every registered sub-system before any of them loads. Otherwise some
            // could already hold values from a file that is then rejected because of a later one.
            if (std::optional<std::string> reason = Unconvertible(*document)) {
                unconvertible_ = *reason;
                MoveUnconvertibleAside();
            } else {
                keptFromFile_ = KeptFromFile(*document, [](const std::string& key) {
                    for (const Registration& entry : *registrations_) {
                        if (entry.target->RootKey() == key) return entry.target->CurrentVersion();
                    }
                    // Tells KeptFromFile that no registered sub-system reads this key.
                    return -1;
                });
                SetSaveData(*document);
            }
        }
    } else {
        engine::Log::Info("FileName:" + path + " doesnt exists");
        // A default result has the status Missing, which replaces whatever an earlier load left
        // here.
        lastLoad_ = SaveSystem::LoadResult{};
    }
    // Runs after a missing or rejected file as well, so listeners can't take it as proof that data
    // was loaded; lastLoad_ holds the outcome.
    onLoadDone_->Invoke();
}

// A trial run of the conversions: returns the reason for the first one that fails, or nothing when
// all old sub-trees convert. Sub-trees that are absent, not objects or not old are passed over.
std::optional<std::string> GameDataManager::Unconvertible(const Json& document) {
    for (const Registration& entry : *registrations_) {
        auto it = document.find(entry.target->RootKey());
        if (it == document.end() || !it->is_object()) continue;
        if (!SaveSystem::ISaveAsJsonUtilities::IsOldVersion(*entry.target, *it)) continue;
        // The conversion edits its argument, so it works on a copy. The loaded document stays
        // unconverted and goes to the sub-systems as it was read.
        Json copy = *it;
        try {
            entry.target->UpdateSaveData(copy);
        } catch (const engine::GameError& e) {
            return "root key " + Json(it.key()).dump() + " has \"VERSION\" " +
                   it->at(SaveSystem::ISaveAsJsonUtilities::VersionKey).dump() + ", older than " +
                   engine::FullTypeName(typeid(*entry.target)) +
                   " reads, and cannot be converted (" + e.what() + ")";
        }
    }
    return std::nullopt;
}

bool GameDataManager::MoveUnconvertibleAside() {
    // SaveFile does the move, so a failure also sets its own flag and its Save refuses to write as
    // well.
    SaveSystem::LoadResult result = TheSaveFile().MoveAside(unconvertible_->value_or(""));
    const bool moved = result.status == SaveSystem::LoadStatus::MovedAside;
    // Cleared only after a successful move. Until then the reason stays set, and each later Save
    // that is not denied tries the move again before writing.
    if (moved) unconvertible_ = std::optional<std::string>();
    // Stored on failure too: the status is then BadFileKept, which is what makes Erase refuse to
    // delete the file.
    lastLoad_ = std::move(result);
    return moved;
}

void GameDataManager::Erase() {
    // An unreadable file that could not be moved aside is the player's only copy of their
    // progress: it stays for support whatever asks for it to go.
    if (lastLoad_->status == SaveSystem::LoadStatus::BadFileKept) {
        engine::Log::Error("Not erasing '" + SaveFilePath().string() +
                           "': it is unreadable and was kept in place");
        return;
    }
    // The error code keeps remove from throwing. A file that is already gone is not an error, and
    // a failed removal is not reported.
    std::error_code ec;
    std::filesystem::remove(SaveFilePath(), ec);
}

GameDataManager::Json GameDataManager::GetSaveData() {
    Json document = Json::object();
    // Each registered sub-system adds its part to the document. This must come before the merge
    // below, which looks at what was written to decide what to bring back.
    onSaveDataRequest_->Invoke(document);
    for (const auto& [key, tree] : keptFromFile_->items()) {
        // Two cases follow: a kept key that nobody wrote this time, and one that a sub-system
        // wrote although the file held a newer tree.
        auto written = document.find(key);
        if (written == document.end()) {
            // No sub-system owns it (any more): back as it was read.
            if (RegisteredOwnerOf(key).empty()) document[key] = tree;
            continue;
        }
        // A newer sub-tree keeps its version and the members this version does not know; the
        // members it knows carry this run's values.
        Json merged = tree;
        // Starts from the file's tree and lays this run's members over it. If the file had
        // "VERSION" 3, "CurrentLevel" 5 and an unknown member, and this run wrote "VERSION" 2 and
        // "CurrentLevel" 7, the result has "VERSION" 3, "CurrentLevel" 7 and the unknown member
        // unchanged.
        for (const auto& [member, value] : written->items()) {
            if (member != SaveSystem::ISaveAsJsonUtilities::VersionKey) merged[member] = value;
        }
        *written = std::move(merged);
    }
    return document;
}

void GameDataManager::SetSaveData(const Json& json) {
    // Stored before the load steps run, so localData_ already holds the new document while they
    // do.
    localData_ = json;
    onLoadDataRequest_->Invoke(json);
}

void GameDataManager::SetIsAutoSaveEnabled(bool enabled) {
    // Takes effect at the next Save call; switching it on does not itself write the file.
    isAutoSaveEnabled_ = enabled;
    engine::Log::Info(std::string("<color=yellow>    |||     </color> AutoSave:") +
                      TrueFalse(enabled));
}

GameDataManager::Json GameDataManager::GetSave() {
    Json json = Json::object();
    // The version written here comes from the same CurrentVersion that Load compares with the file
    // to recognise a newer sub-tree.
    json["VERSION"] = CurrentVersion();
    json["CurrentLevel"] = currentLevel_;
    json["CurrentBonusLevel"] = currentBonusLevel_;
    return json;
}

// Runs as this object's own load step, once registered. Each counter is passed along as the place
// for the value read, with 0 to MaxLevelCount as its allowed range.
void GameDataManager::Load(const Json& data) {
    // A negative or absurd count would stop every start or overflow the level rules.
    SaveSystem::ReadInteger(data, "CurrentLevel", {"General", "CurrentLevel"}, 0, MaxLevelCount,
                            currentLevel_);
    SaveSystem::ReadInteger(data, "CurrentBonusLevel", {"General", "CurrentBonusLevel"}, 0,
                            MaxLevelCount, currentBonusLevel_);
}

void GameDataManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}
