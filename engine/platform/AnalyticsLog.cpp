#include "engine/platform/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Cuts a last line that a killed or failed write left without its newline, so that the next line
// does not glue onto half an object. Only regular files: a device or a pipe has no end to cut.
void CutTornLastLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    off_t end = st.st_size;
    char last = '\n';
    if (::pread(fd, &last, 1, end - 1) != 1 || last == '\n') return;
    // Walk back in blocks to the last newline; keep everything up to it.
    char block[4096];
    off_t keep = 0;
    for (off_t at = end; at > 0 && keep == 0;) {
        const off_t from = at > static_cast<off_t>(sizeof block) ? at - sizeof block : 0;
        const ssize_t n = ::pread(fd, block, static_cast<size_t>(at - from), from);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (block[i] == '\n') {
                keep = from + i + 1;
                break;
            }
        }
        at = from;
    }
    if (::ftruncate(fd, keep) == 0) {
        Log::Warning("Analytics: cut an unfinished last line from the event log");
    }
}

}  // namespace

AnalyticsLog& AnalyticsLog::Of(Engine& engine) {
    if (AnalyticsLog* log = engine.services().Find<AnalyticsLog>()) return *log;
    return engine.services().Put(std::make_unique<AnalyticsLog>());
}

void AnalyticsLog::Write(const RunConfig& config, const std::string& jsonLine) {
    Append(config.DataFolder() / "events.jsonl", jsonLine);
    if (config.eventsFile) Append(*config.eventsFile, jsonLine);
}

// Appends `line` and its newline in one write. A failed or short write is taken back where the
// file allows it, logged once per file and never stops the game.
void AnalyticsLog::Append(const std::filesystem::path& file, const std::string& line) {
    FileState& state = files_[file];
    const auto fail = [&](const std::string& why) {
        if (state.failureLogged) return;
        state.failureLogged = true;
        Log::Error("Analytics: cannot write " + file.string() + " (" + why +
                   "); events are not recorded there");
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Read access only serves the torn-line check; a write-only file is written all the same.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        fail(std::strerror(errno));
        return;
    }
    if (!state.opened) {
        state.opened = true;
        CutTornLastLine(fd);
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const std::string whole = line + "\n";
    const ssize_t written = ::write(fd, whole.data(), whole.size());
    if (written != static_cast<ssize_t>(whole.size())) {
        const std::string why = written < 0 ? std::strerror(errno) : "the disk is full";
        // Take the half line back; should that fail too, the next run's open cuts it.
        if (regular && written > 0 && ::ftruncate(fd, st.st_size) != 0) errno = 0;
        fail(why);
    }
    if (::close(fd) != 0) fail(std::strerror(errno));
}

}  // namespace engine
