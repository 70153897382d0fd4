/*
 * Maps file names to paths in the data folder and reads or writes them as plain text or as JSON.
 * The key passed in picks the route for JSON: the save file's own key goes through a SaveFile
 * object that is shared per path, another non-zero key through the codec alone, and zero means
 * unscrambled JSON text. A file has to be loaded with the key it was saved with.
 */
#include "game/saving/SaveLoadManager.h"

#include <map>
#include <memory>

#include "engine/content/AtomicFile.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/saving/GameDataManager.h"

namespace {

using SaveSystem::LoadResult;
using SaveSystem::LoadStatus;
using SaveSystem::SaveFile;

// One SaveFile per path: it remembers whether the file on disk was checked and whether a bad
// file is still in the way, across loads and saves.
engine::Static<std::map<std::string, std::shared_ptr<SaveFile>>> g_saveFiles;

// The path text itself is the map key, so two spellings of one path would get separate SaveFile
// objects with separate memories. Callers build it with GetFilePath() for that reason.
SaveFile& SaveFileFor(const std::string& path) {
    auto& slot = (*g_saveFiles)[path];
    if (!slot) {
        // The owner lookup runs when it is called, not here, so sub-systems registered after this
        // object was made still count.
        slot = std::make_shared<SaveFile>(
            path, [](std::string_view line) { engine::Log::Error(line); },
            [](std::string_view rootKey) { return GameDataManager::RegisteredOwnerOf(rootKey); });
    }
    return *slot;
}

}  // namespace

std::string SaveLoadManager::GetFilePath(const std::string& fileName) {
    return engine::ContentPaths::DataFolder().string() + "/" + fileName;
}

SaveFile& SaveLoadManager::SaveFileOf(const std::string& fileName) {
    return SaveFileFor(GetFilePath(fileName));
}

bool SaveLoadManager::Exists(const std::string& filePath) {
    std::error_code ec;
    // With the error code the call does not throw; a path that cannot be examined counts as
    // absent.
    return std::filesystem::exists(filePath, ec);
}

void SaveLoadManager::SaveText(const std::string& fileName, std::string_view data) {
    const std::string path = GetFilePath(fileName);
    engine::WriteFileAtomically(path, data);
    engine::Log::Info("File saved at:" + path);
}

std::optional<std::string> SaveLoadManager::LoadText(const std::string& fileName) {
    std::string text;
    if (!engine::ReadWholeFile(GetFilePath(fileName), text)) return std::nullopt;
    return text;
}

void SaveLoadManager::Delete(const std::string& fileName) {
    std::error_code ec;
    // The error code is dropped: deleting a file that is not there is no error, and a failed
    // removal is not reported.
    std::filesystem::remove(GetFilePath(fileName), ec);
}

void SaveLoadManager::SaveEncryptedJson(const SaveSystem::Json& json, const std::string& fileName,
                                        int32_t encriptionKey) {
    if (encriptionKey == SaveSystem::SecureHelper::SaveFileKey) {
        const std::string path = GetFilePath(fileName);
        // Goes through the shared object, not SaveText(), so that what an earlier load learned
        // about the file on disk is known when it is replaced.
        SaveFileFor(path).Save(json);
        engine::Log::Info("File saved at:" + path);
    } else if (encriptionKey != 0) {
        SaveText(fileName, SaveSystem::SaveCodec::Encode(json, encriptionKey));
    } else {
        SaveText(fileName, SaveSystem::SaveCodec::ToJsonText(json));
    }
}

LoadResult SaveLoadManager::LoadEncryptedJson(const std::string& fileName, int32_t encriptionKey) {
    engine::Log::Info("Loading: " + fileName);
    if (encriptionKey == SaveSystem::SecureHelper::SaveFileKey) {
        return SaveFileFor(GetFilePath(fileName)).Load();
    }
    LoadResult result;
    std::optional<std::string> bytes = LoadText(fileName);
    if (!bytes) return result;  // Missing
    SaveSystem::DecodeResult decoded =
        encriptionKey != 0
            ? SaveSystem::SaveCodec::Decode(*bytes, encriptionKey,
                                            GameDataManager::RegisteredOwnerOf)
            : SaveSystem::SaveCodec::ParseDocument(*bytes, GameDataManager::RegisteredOwnerOf);
    if (!decoded) {
        // Nothing on this route moves a bad file aside, so it is reported as kept in place.
        result.status = LoadStatus::BadFileKept;
        result.error = decoded.error;
        engine::Log::Error("File '" + GetFilePath(fileName) + "' is unreadable (" + decoded.error +
                           ")");
        return result;
    }
    result.status = LoadStatus::Loaded;
    result.document = std::move(decoded.document);
    return result;
}
