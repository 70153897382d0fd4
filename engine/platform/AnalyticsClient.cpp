#include "engine/platform/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Json Stamped(const char* service, const char* call) {
    Json j;
    j["service"] = service;
    j["call"] = call;
    if (Engine::HasCurrent()) {
        j["frame"] = Engine::Current().time().frameCount;
        j["time"] = Engine::Current().time().time;
    }
    return j;
}

// Per file of this run: whether its torn end was looked at and whether a failure was logged.
struct FileState {
    bool opened = false;
    bool failureLogged = false;
};

Static<std::map<std::filesystem::path, FileState>> g_files;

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

// Appends `line` and its newline in one write. A failed or short write is taken back where the
// file allows it, logged once per file and never stops the game.
void Append(const std::filesystem::path& file, const std::string& line) {
    FileState& state = (*g_files)[file];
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

const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

}  // namespace

void AnalyticsClient::Write(const std::string& jsonLine) {
    const RunConfig& config = Engine::Current().config();
    Append(config.DataFolder() / "events.jsonl", jsonLine);
    if (config.eventsFile) Append(*config.eventsFile, jsonLine);
}

void AnalyticsClient::Initialize() {
    initialized_ = true;
    Write(Stamped("analytics", "initialize").dump());
}

void AnalyticsClient::RequestTrackingAuthorization() {
    Json j = Stamped("analytics", "requestTrackingAuthorization");
    j["answer"] = "authorized";
    Write(j.dump());
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Json j = Stamped("analytics", "progression");
    j["status"] = StatusName(status);
    j["progression01"] = progression01;
    Write(j.dump());
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       int score) {
    Json j = Stamped("analytics", "progression");
    j["status"] = StatusName(status);
    j["progression01"] = progression01;
    j["score"] = score;
    Write(j.dump());
}

void AnalyticsClient::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
    Json j = Stamped("analytics", "resource");
    j["flow"] = flow == ResourceFlow::Source ? "source" : "sink";
    j["currency"] = currency;
    j["amount"] = amount;
    j["itemType"] = itemType;
    j["itemId"] = itemId;
    Write(j.dump());
}

void AnalyticsClient::StartTimer(const std::string& key) {
    Json j = Stamped("analytics", "startTimer");
    j["key"] = key;
    Write(j.dump());
}

void AnalyticsClient::StopTimer(const std::string& key) {
    Json j = Stamped("analytics", "stopTimer");
    j["key"] = key;
    Write(j.dump());
}

void AnalyticsClient::StartAttribution(const AttributionConfig& config) {
    Json j = Stamped("attribution", "start");
    j["appToken"] = config.appToken;
    j["environment"] = config.environment;
    j["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
    j["logLevel"] = config.logLevel;
    j["sendInBackground"] = config.sendInBackground;
    Write(j.dump());
}

}  // namespace engine
