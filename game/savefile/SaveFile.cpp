// The save file on disk: atomic writes and quarantine of bad files.
#include "game/savefile/SaveFile.h"

#include "engine/content/AtomicFile.h"

namespace SaveSystem {
namespace fs = std::filesystem;

// An empty clock is replaced by the system clock, so MoveAside can call clock_ without a test. An
// empty log sink stays empty, and Log checks for it.
SaveFile::SaveFile(fs::path path, LogSink log, OwnerNameFn ownerName, Clock clock)
    : path_(std::move(path)),
      log_(std::move(log)),
      ownerName_(std::move(ownerName)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

fs::path SaveFile::QuarantinePath(const fs::path& path, std::chrono::system_clock::time_point when,
                                  int attempt) {
    return engine::QuarantinePath(path, when, attempt);
}

LoadResult SaveFile::Load() {
    // Set before the outcome is known: even a failed Load counts as a look at the file, so Save
    // does not repeat it.
    checked_ = true;
    // Forgets an earlier failed move, since the file may have been replaced or repaired meanwhile.
    // MoveAside sets the flag again if the file is still bad and cannot be moved.
    badFileInPlace_ = false;
    engine::RemoveStaleTemporaries(path_);

    LoadResult result;
    // A file too large to be a save file is refused from its size, before it is read.
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(path_, sizeError);
    if (!sizeError) {
        if (std::optional<std::string> problem = SaveCodec::TooLarge(size)) {
            return MoveAside(std::move(*problem));
        }
    }
    std::string bytes;
    std::string readError;
    switch (engine::ReadWholeFile(path_, bytes, readError)) {
        case engine::ReadStatus::Missing:
            // A missing file is not a bad one: nothing is moved or logged, and badFileInPlace_
            // stays false, so the next Save can create the file.
            result.status = LoadStatus::Missing;
            return result;
        // A file that exists but cannot be read is handled like a corrupt one, so a later Save
        // does not overwrite it.
        case engine::ReadStatus::Failed:
            return MoveAside(readError);
        case engine::ReadStatus::Ok:
            break;
    }
    DecodeResult decoded = SaveCodec::Decode(bytes, SecureHelper::SaveFileKey, ownerName_);
    if (!decoded) return MoveAside(decoded.error);
    result.status = LoadStatus::Loaded;
    result.document = std::move(decoded.document);
    return result;
}

LoadResult SaveFile::MoveAside(std::string reason) {
    LoadResult result;
    result.error = reason;
    const auto now = clock_();
    try {
        result.movedTo = engine::MoveAsideAsBad(path_, now);
        badFileInPlace_ = false;
        result.status = LoadStatus::MovedAside;
        Log("Save file '" + path_.string() + "' is unreadable (" + reason + "); moved it to '" +
            result.movedTo.string() + "' and starting from defaults");
        return result;
    } catch (const engine::FileError& e) {
        // Remembers both the state and the reason: Save retries the move with this same reason and
        // refuses to write for as long as the move fails.
        badFileInPlace_ = true;
        badFileReason_ = reason;
        result.status = LoadStatus::BadFileKept;
        Log("Save file '" + path_.string() + "' is unreadable (" + reason +
            ") and could not be moved aside (" + e.what() +
            "); starting from defaults, and saving is off so that it is not overwritten");
        return result;
    }
}

void SaveFile::Save(const Json& document) {
    // The result is dropped on purpose. What counts is the side effect: a bad file has been moved
    // aside, or badFileInPlace_ is now set for the test below.
    if (!checked_) Load();
    if (badFileInPlace_) {
        // Try again: the folder may have become writable since.
        if (MoveAside(badFileReason_).status != LoadStatus::MovedAside) {
            throw engine::FileError("Not saving: '" + path_.string() +
                                    "' is unreadable and could not be moved aside");
        }
    }
    // Reached only when no known bad file is in the way. Encode runs before the write begins, so
    // an exception from it leaves the file on disk untouched.
    engine::WriteFileAtomically(path_, SaveCodec::Encode(document));
}

void SaveFile::Log(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace SaveSystem
