// POSIX implementation of the crash-safe file helpers: temporary file, fsync, rename, fsync of
// the folder.
#include "engine/content/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
    throw FileError(std::string(what) + " '" + path.string() + "': " + Reason(error));
}

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string TemporaryPrefix(const fs::path& path) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
    std::string prefix(".");
    prefix += path.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Closes the descriptor when the scope ends, unless Close() already did.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now and reports the result: close can be the first place a write error shows.
    int Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

// A folder's entry only survives a power loss once the folder itself is fsynced. File systems
// that cannot fsync a folder say EINVAL (or ENOTSUP); there is nothing more to do on them.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot open folder", folder, errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        Fail("Cannot sync folder", folder, errno);
    }
}

// Every failure of a write names the file being written, then the step and the system's reason.
[[noreturn]] void FailWrite(const fs::path& path, const std::string& step, int error) {
    throw FileError("Cannot write '" + path.string() + "' (" + step + "): " + Reason(error));
}

void WriteAll(int fd, std::string_view contents, const fs::path& path) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            FailWrite(path, "writing the temporary file", errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view contents) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) FailWrite(path, "creating folder '" + folder.string() + "'", ec.value());

    std::string pattern = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.Get() < 0) FailWrite(path, "creating a temporary file", errno);
    const fs::path temporary(name.data());
    ::fcntl(fd.Get(), F_SETFD, FD_CLOEXEC);

    try {
        WriteAll(fd.Get(), contents, path);
        if (::fsync(fd.Get()) != 0) FailWrite(path, "syncing the temporary file", errno);
        if (fd.Close() != 0) FailWrite(path, "closing the temporary file", errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            FailWrite(path, "renaming the temporary file over it", errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    try {
        SyncFolder(folder);
    } catch (const FileError& e) {
        throw FileError("Wrote '" + path.string() +
                        "', but it may not survive a power loss: " + e.what());
    }
}

int RemoveStaleTemporaries(const fs::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        // mkstemp replaces the six X of the pattern, so a temporary's name is exactly that long.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            entry.is_regular_file(ec) && fs::remove(entry.path(), ec)) {
            ++removed;
        }
    }
    return removed;
}

bool ReadWholeFile(const fs::path& path, std::string& out) {
    std::string error;
    return ReadWholeFile(path, out, error) == ReadStatus::Ok;
}

ReadStatus ReadWholeFile(const fs::path& path, std::string& out, std::string& error) {
    out.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        error = "cannot open '" + path.string() + "': " + Reason(errno);
        return ReadStatus::Failed;
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot read '" + path.string() + "': " + Reason(errno);
            out.clear();
            return ReadStatus::Failed;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    return ReadStatus::Ok;
}

namespace {

[[noreturn]] void FailMove(const fs::path& from, const fs::path& to, int error) {
    throw FileError("Cannot move '" + from.string() + "' to '" + to.string() +
                    "': " + Reason(error));
}

}  // namespace

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(FolderOf(to));
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) FailMove(from, to, errno);
        // The file system cannot rename without replacing: fall through to a hard link.
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) Fail("Cannot remove", from, errno);
    } else if (errno == EEXIST) {
        return false;
    } else {
        // No hard links here either (or `from` is a folder): check, then rename. Only another
        // process creating `to` in between could lose a file, and nothing else writes there.
        int linkError = errno;
        std::error_code ec;
        if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return false;
        if (::rename(from.c_str(), to.c_str()) != 0) {
            FailMove(from, to, errno == EXDEV ? linkError : errno);
        }
    }
    SyncFolder(FolderOf(to));
    return true;
}

std::filesystem::path QuarantinePath(const std::filesystem::path& path,
                                     std::chrono::system_clock::time_point when, int attempt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = path.filename().string() + ".bad-" + stamp;
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    return path.parent_path() / name;
}

std::filesystem::path MoveAsideAsBad(const std::filesystem::path& path,
                                     std::chrono::system_clock::time_point when) {
    for (int attempt = 1; attempt <= kMaxQuarantineAttempts; ++attempt) {
        std::filesystem::path target = QuarantinePath(path, when, attempt);
        if (RenameWithoutReplacing(path, target)) return target;
    }
    throw FileError("no free name for '" + QuarantinePath(path, when, 1).string() +
                    "' and its numbered variants");
}

}  // namespace engine
