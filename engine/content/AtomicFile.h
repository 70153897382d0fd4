// Crash-safe file replacement for everything the game writes to the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `contents` so that a crash or power loss at any moment leaves either the
// old file or the new one, never a partial file: the bytes go to a temporary file in the same
// folder, which is flushed and fsynced, renamed over `path`, and then the folder is fsynced.
// Creates missing parent folders. Throws GameError (with the path and the system's reason) when
// any step fails; the temporary file is removed in that case.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Reads a whole file. Returns false when it does not exist or cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
