// Paths in the persistent data folder and whole-file reads and writes, plain or scrambled.
//
// Every write is atomic (a crash leaves the old file or the new one). Files written with the save
// file's key go through SaveSystem::SaveFile, so that a file that cannot be read is moved aside
// ("<name>.bad-<UTC time>") instead of being overwritten by the next save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/savefile/SaveCodec.h"
#include "game/savefile/SaveFile.h"

class SaveLoadManager {
public:
    // The run's data folder (engine::RunConfig), "/", then `fileName`.
    [[nodiscard]] static std::string GetFilePath(const std::string& fileName);
    [[nodiscard]] static bool Exists(const std::string& filePath);

    // Replaces the file atomically, then logs "File saved at:" and the path. Throws
    // engine::FileError when the write fails.
    static void SaveText(const std::string& fileName, std::string_view data);
    // The whole file, or nothing when it does not exist or cannot be read.
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& fileName);
    static void Delete(const std::string& fileName);

    // Writes `json` as human-readable JSON text, scrambled when `encriptionKey` is not 0. Throws
    // engine::FileError when the write fails or a bad file could not be moved out of the way.
    static void SaveEncryptedJson(const SaveSystem::Json& json, const std::string& fileName,
                                  int32_t encriptionKey);
    // Logs "Loading: " and the name, then reads, unscrambles and parses the file. A file that
    // cannot be decoded gives no document and an error line; with the save file's key it is
    // also moved aside (the result says where).
    static SaveSystem::LoadResult LoadEncryptedJson(const std::string& fileName,
                                                    int32_t encriptionKey);

private:
    // A file scrambled with the save file's key, other than the save registry's own (which
    // keeps its one object for the whole run).
    static SaveSystem::SaveFile SaveFileAt(const std::string& path);
};
