// Crash-safe file replacement for everything the game writes to the data folder, and the few
// whole-file reads and moves that go with it (POSIX).
#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file operation failed; the message names the path and the system's reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// Replaces `path` with `contents` so that a crash or power loss at any moment leaves either the
// old file or the new one, never a partial file: the bytes go to a uniquely named temporary file
// in the same folder (".<name>.tmp-XXXXXX"), which is flushed and fsynced, renamed over `path`,
// and then the folder is fsynced. Creates missing parent folders. The new file is readable and
// writable by its owner only. Throws FileError (with the path and the system's reason) when any
// step fails; the temporary file is removed in that case.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Deletes the temporary files that WriteFileAtomically leaves behind for `path` when the process
// is killed mid-write. Call it at start-up, before the first write; a writer running at the same
// time would lose its temporary file. Returns how many were removed; never throws.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Reads a whole file. Returns false when it does not exist or cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

enum class ReadStatus {
    Ok,       // `out` holds the whole file
    Missing,  // nothing at the path (or a parent folder is missing)
    Failed,   // something is there but could not be read; `error` says why
};

// Reads a whole file, telling a missing file apart from one that cannot be read.
ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error);

// Renames `from` to `to` unless something already exists at `to`, and fsyncs the folder. Returns
// false (and changes nothing) when `to` exists. Throws FileError on any other failure.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// How many names a bad file may be moved to within one second; past that something else is
// wrong with the folder.
inline constexpr int kMaxQuarantineAttempts = 1000;

// The name a bad file is moved to: "<name>.bad-YYYYMMDDTHHMMSSZ" (UTC), plus "-<attempt>" from 2
// on.
std::filesystem::path QuarantinePath(const std::filesystem::path& path,
                                     std::chrono::system_clock::time_point when, int attempt);

// The one move-aside routine for files the game cannot read (the save file, the preferences):
// renames `path` to the first free QuarantinePath of `when` and returns it. Never replaces a
// file. Throws FileError when a rename fails or none of the kMaxQuarantineAttempts names is
// free.
std::filesystem::path MoveAsideAsBad(const std::filesystem::path& path,
                                     std::chrono::system_clock::time_point when);

}  // namespace engine
