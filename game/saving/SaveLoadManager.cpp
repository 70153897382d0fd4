/*
 * Builds paths in the run's data folder and moves text and JSON documents to and from disk there.
 * The key picks the route for JSON: the save file's key goes through a SaveFile, another non-zero
 * key through SaveCodec's scrambling, and 0 through plain JSON text. Both reading routes pass on
 * GameDataManager's owner lookup, so decoding can ask which sub-system owns a root key. No state
 * is held here, but an engine must be current before a path can be built.
 */
#include "game/saving/SaveLoadManager.h"

#include "engine/content/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/saving/GameDataManager.h"

namespace {

using SaveSystem::LoadResult;
using SaveSystem::LoadStatus;
using SaveSystem::SaveFile;

}  // namespace

std::string SaveLoadManager::GetFilePath(const std::string& fileName) {
    return engine::Engine::Current().config().DataFolder().string() + "/" + fileName;
}

// Each call makes a fresh SaveFile, so nothing that object remembers carries over from a load to a
// later save. Its error lines go to the engine log.
SaveFile SaveLoadManager::SaveFileAt(const std::string& path) {
    return SaveFile(
        path, [](std::string_view line) { engine::Log::Error(line); },
        [](std::string_view rootKey) { return GameDataManager::RegisteredOwnerOf(rootKey); });
}

// Takes a complete path, unlike Delete and LoadText, which take a file name. A query that fails
// answers false instead of throwing.
bool SaveLoadManager::Exists(const std::string& filePath) {
    std::error_code ec;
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
    // The error code is dropped, so a missing file or a failed removal passes silently.
    std::error_code ec;
    std::filesystem::remove(GetFilePath(fileName), ec);
}

void SaveLoadManager::SaveEncryptedJson(const SaveSystem::Json& json, const std::string& fileName,
                                        int32_t encriptionKey) {
    if (encriptionKey == SaveSystem::SecureHelper::SaveFileKey) {
        const std::string path = GetFilePath(fileName);
        SaveFileAt(path).Save(json);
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
        return SaveFileAt(GetFilePath(fileName)).Load();
    }
    LoadResult result;
    std::optional<std::string> bytes = LoadText(fileName);
    if (!bytes) return result;  // Missing
    SaveSystem::DecodeResult decoded =
        encriptionKey != 0
            ? SaveSystem::SaveCodec::Decode(*bytes, encriptionKey,
                                            GameDataManager::RegisteredOwnerOf)
            : SaveSystem::SaveCodec::ParseDocument(*bytes, GameDataManager::RegisteredOwnerOf);
    // On this route the file stays where it is, and the result carries the decoder's error but no
    // document.
    if (!decoded) {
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
