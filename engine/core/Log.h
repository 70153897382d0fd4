// The engine log. Messages keep the game's texts exactly, rich-text colour tags included
// ("<color=cyan>...</color>"); the console sink turns the tags into terminal colours, or strips
// them when the output is not a terminal. Tests capture lines with LogCapture.
// The log is on by default only in a development build (BRISKO_DEV_BUILD).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // A disabled log drops every message (release builds).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // The console sink writes info to stdout and warnings and errors to stderr.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (whether or not the console prints them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    // Index of the first line containing `text` at or after `from`, or -1.
    int IndexOf(std::string_view text, int from = 0) const;
    void Clear() { lines_.clear(); }

private:
    int sink_;
    std::vector<std::string> lines_;
};

// The console's view of a log line: rich-text tags removed, or colour tags as terminal colours
// (the grammar is in RichTextTags.h).
std::string StripColorTags(std::string_view text);
std::string ColorTagsToAnsi(std::string_view text);

}  // namespace engine
