// The save file on disk: atomic writes and quarantine of bad files.
#include "game/savefile/SaveFile.h"

#include "engine/content/AtomicFile.h"

namespace SaveSystem {
namespace fs = std::filesystem;

SaveFile::SaveFile(fs::path path, LogSink log, OwnerNameFn ownerName, Clock clock)
    : _path(std::move(path)),
      _log(std::move(log)),
      _ownerName(std::move(ownerName)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

fs::path SaveFile::QuarantinePath(const fs::path& path, std::chrono::system_clock::time_point when,
                                  int attempt) {
    return engine::QuarantinePath(path, when, attempt);
}

LoadResult SaveFile::Load() {
    _checked = true;
    _badFileInPlace = false;
    engine::RemoveStaleTemporaries(_path);

    LoadResult result;
    // A file too large to be a save file is refused from its size, before it is read.
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(_path, sizeError);
    if (!sizeError) {
        if (std::optional<std::string> problem = SaveCodec::TooLarge(size)) {
            return MoveAside(std::move(*problem));
        }
    }
    std::string bytes;
    std::string readError;
    switch (engine::ReadWholeFile(_path, bytes, readError)) {
        case engine::ReadStatus::Missing:
            result.status = LoadStatus::Missing;
            return result;
        case engine::ReadStatus::Failed:
            return MoveAside(readError);
        case engine::ReadStatus::Ok:
            break;
    }
    DecodeResult decoded = SaveCodec::Decode(bytes, SecureHelper::SaveFileKey, _ownerName);
    if (!decoded) return MoveAside(decoded.error);
    result.status = LoadStatus::Loaded;
    result.document = std::move(decoded.document);
    return result;
}

LoadResult SaveFile::MoveAside(std::string reason) {
    LoadResult result;
    result.error = reason;
    const auto now = _clock();
    try {
        result.movedTo = engine::MoveAsideAsBad(_path, now);
        _badFileInPlace = false;
        result.status = LoadStatus::MovedAside;
        Log("Save file '" + _path.string() + "' is unreadable (" + reason + "); moved it to '" +
            result.movedTo.string() + "' and starting from defaults");
        return result;
    } catch (const engine::FileError& e) {
        _badFileInPlace = true;
        _badFileReason = reason;
        result.status = LoadStatus::BadFileKept;
        Log("Save file '" + _path.string() + "' is unreadable (" + reason +
            ") and could not be moved aside (" + e.what() +
            "); starting from defaults, and saving is off so that it is not overwritten");
        return result;
    }
}

void SaveFile::Save(const Json& document) {
    if (!_checked) Load();
    if (_badFileInPlace) {
        // Try again: the folder may have become writable since.
        if (MoveAside(_badFileReason).status != LoadStatus::MovedAside) {
            throw engine::FileError("Not saving: '" + _path.string() +
                                    "' is unreadable and could not be moved aside");
        }
    }
    engine::WriteFileAtomically(_path, SaveCodec::Encode(document));
}

void SaveFile::Log(const std::string& line) const {
    if (_log) _log(line);
}

}  // namespace SaveSystem
