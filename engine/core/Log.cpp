#include "engine/core/Log.h"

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

LogState& State() {
    static LogState state;
    return state;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> ColorNameToAnsi(std::string_view name) {
    static const std::pair<const char*, int> kNames[] = {
        {"black", 30},   {"red", 31},  {"green", 32}, {"yellow", 33}, {"blue", 34},
        {"magenta", 35}, {"cyan", 36}, {"white", 37}, {"teal", 36},   {"brown", 33},
        {"orange", 33},  {"grey", 90}, {"gray", 90},  {"purple", 35}, {"lime", 92},
    };
    for (const auto& [n, code] : kNames) {
        if (EqualsIgnoreCase(name, n)) return code;
    }
    if (!name.empty() && name[0] == '#') return 37;
    return std::nullopt;
}

// Walks `text`, calling onTag for every colour tag ("" for a closing tag) and onText for the rest.
template <class OnText, class OnTag>
void ScanColorTags(std::string_view text, OnText onText, OnTag onTag) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto open = text.find('<', i);
        if (open == std::string_view::npos) {
            onText(text.substr(i));
            return;
        }
        onText(text.substr(i, open - i));
        const auto close = text.find('>', open);
        if (close == std::string_view::npos) {
            onText(text.substr(open));
            return;
        }
        // "3 < 4 <color=red>": the first '<' opens no tag; scan again from the next one.
        if (const auto next = text.find('<', open + 1); next < close) {
            onText(text.substr(open, next - open));
            i = next;
            continue;
        }
        const auto inner = text.substr(open + 1, close - open - 1);
        if (EqualsIgnoreCase(inner, "/color")) {
            onTag(std::string_view{});
        } else if (inner.size() > 6 && EqualsIgnoreCase(inner.substr(0, 6), "color=")) {
            onTag(inner.substr(6));
        } else {
            onText(text.substr(open, close - open + 1));
        }
        i = close + 1;
    }
}

void ConsoleWrite(LogLevel level, std::string_view message) {
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    static const bool outTty = isatty(fileno(stdout));
    static const bool errTty = isatty(fileno(stderr));
    const bool tty = out == stdout ? outTty : errTty;
    const std::string text = tty ? ColorTagsToAnsi(message) : StripColorTags(message);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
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

int Log::AddSink(Sink sink) {
    auto& s = State();
    const int id = ++s.nextSink;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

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
    std::string out;
    out.reserve(text.size());
    ScanColorTags(
        text, [&](std::string_view t) { out += t; }, [](std::string_view) {});
    return out;
}

std::string ColorTagsToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<int> stack;
    ScanColorTags(
        text, [&](std::string_view t) { out += t; },
        [&](std::string_view color) {
            if (color.empty()) {
                if (!stack.empty()) stack.pop_back();
                out += stack.empty() ? "\x1b[0m" : "\x1b[" + std::to_string(stack.back()) + "m";
                return;
            }
            const int code = ColorNameToAnsi(color).value_or(37);
            stack.push_back(code);
            out += "\x1b[" + std::to_string(code) + "m";
        });
    if (!stack.empty()) out += "\x1b[0m";
    return out;
}

}  // namespace engine
