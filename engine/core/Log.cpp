/*
 * Sends each message to the console and then to the registered sinks, unless the log is disabled.
 * One shared LogState holds the switches and the sinks, and LogCapture is itself a sink that
 * stores lines. Sinks get the text with its tags; only the console output is converted.
 */
#include "engine/core/Log.h"

#include "engine/core/RichTextTags.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

namespace engine {

namespace {

struct LogState {
#ifdef BRISKO_DEV_BUILD
    bool enabled = true;
#else
    bool enabled = false;
#endif
    bool console = true;
    int nextSink = 0;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so code running during static initialisation can log too.
LogState& State() {
    static LogState state;
    return state;
}

void ConsoleWrite(LogLevel level, std::string_view message) {
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    // Checked once per process; a stream redirected later keeps the first answer.
    static const bool outTty = isatty(fileno(stdout));
    static const bool errTty = isatty(fileno(stderr));
    const bool tty = out == stdout ? outTty : errTty;
    const std::string text = tty ? ColorTagsToAnsi(message) : StripColorTags(message);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    // Info lines may wait in the stdout buffer; warnings and errors go out at once.
    if (level != LogLevel::Info) std::fflush(out);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (!s.enabled) return;
    if (s.console) ConsoleWrite(level, message);
    // Sinks may remove themselves; iterate over a copy of the keys.
    if (s.sinks.empty()) return;
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids start at 1 and only grow, so the map calls sinks in the order they were added.
    const int id = ++s.nextSink;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

// The sink captures this, so the destructor must remove it. A disabled log reaches no sinks, so
// nothing is captured then.
LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text) const {
    return IndexOf(text) >= 0;
}

int LogCapture::IndexOf(std::string_view text, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines_.size()); ++i) {
        if (lines_[i].find(text) != std::string::npos) return i;
    }
    return -1;
}

std::string StripColorTags(std::string_view text) {
    return StripRichTextTags(text);
}

std::string ColorTagsToAnsi(std::string_view text) {
    return RichTextToAnsi(text);
}

}  // namespace engine
