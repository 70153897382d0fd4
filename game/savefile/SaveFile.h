// The save file on disk: atomic writes, and reads that never lose an unreadable file.
//
// A file that cannot be read, unscrambled or parsed, or that is not a save document, is moved
// aside to "<name>.bad-YYYYMMDDTHHMMSSZ" (UTC; "-2", "-3", ... appended when that name is taken),
// an error naming it is logged, and the game starts from its defaults. The bad file is never
// overwritten or deleted: if it cannot be moved aside, saving over it is refused.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

using LogSink = std::function<void(std::string_view)>;

enum class LoadStatus {
    Loaded,       // `document` holds the file's document
    Missing,      // no file: a first start
    MovedAside,   // the file was bad and now sits at `movedTo`; start from defaults
    BadFileKept,  // the file was bad and could not be moved aside; start from defaults
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::optional<Json> document;
    std::filesystem::path movedTo;
    std::string error;  // why the file was bad (MovedAside, BadFileKept)
};

class SaveFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `log` receives the errors about bad files; `ownerName` names a root key's owner in the
    // missing-"VERSION" message; `clock` stamps the names of moved-aside files (tests pin it).
    explicit SaveFile(std::filesystem::path path, LogSink log = {}, OwnerNameFn ownerName = {},
                      Clock clock = {});

    const std::filesystem::path& Path() const { return path_; }

    // Reads the file. Also removes temporary files left by writes that a crash interrupted.
    LoadResult Load();

    // Replaces the file with `document`, atomically. Before the first Load, checks the file on
    // disk first, so that a bad one is moved aside rather than overwritten. Throws
    // engine::FileError when writing fails, or when a bad file still cannot be moved aside.
    void Save(const Json& document);

    // The name a bad file is moved to: "<name>.bad-YYYYMMDDTHHMMSSZ", plus "-<attempt>" from 2 on.
    static std::filesystem::path QuarantinePath(const std::filesystem::path& path,
                                                std::chrono::system_clock::time_point when,
                                                int attempt);

    // Moves the file aside as a bad one, for `reason`, and logs where to. The one quarantine
    // routine: the loader uses it for files it cannot read, the save registry for documents it
    // cannot convert. When the move fails, saving over the file stays refused (BadFileKept).
    LoadResult MoveAside(std::string reason);

private:
    void Log(const std::string& line) const;

    std::filesystem::path path_;
    LogSink log_;
    OwnerNameFn ownerName_;
    Clock clock_;
    bool checked_ = false;         // a Load has looked at the file
    bool badFileInPlace_ = false;  // a bad file could not be moved aside
    std::string badFileReason_;
};

}  // namespace SaveSystem
