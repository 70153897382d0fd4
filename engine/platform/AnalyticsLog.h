// The run's analytics sink: every analytics and attribution call as one JSON line, appended to
// "events.jsonl" in the run's data folder and, when the run names one (--events FILE), to that
// file too. One per engine (a run service): each file's torn last line is cut the first time the
// run writes to it, and a failing file is reported once per run.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Engine;
struct RunConfig;

class AnalyticsLog {
public:
    // The running engine's log, made on first use.
    [[nodiscard]] static AnalyticsLog& Of(Engine& engine);

    // Appends `jsonLine` (a JSON object text without the newline) to the files `config` names.
    void Write(const RunConfig& config, const std::string& jsonLine);

private:
    // Per file: whether its torn end was looked at and whether a failure was logged.
    struct FileState {
        bool opened = false;
        bool failureLogged = false;
    };
    void Append(const std::filesystem::path& file, const std::string& line);

    std::map<std::filesystem::path, FileState> files_;
};

}  // namespace engine
