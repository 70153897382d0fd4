// What a test expects to go wrong, captured one way in every suite: the message of the error a
// call throws, and the log lines written while a capture lives (with the console kept quiet).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace testsupport {

// What ErrorOf returns when the call threw nothing.
inline constexpr std::string_view kNoError = "<no error>";

// The message of the E that `call` throws, or kNoError. Another exception type passes through
// and fails the test as it would without this helper.
template <class E = engine::GameError, class F>
std::string ErrorOf(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const E& e) {
        return e.what();
    }
    return std::string(kNoError);
}

// Keeps the console quiet while it lives, then gives it back as it was (the lines still reach
// every capture); for tests whose expected errors and warnings would otherwise fill the output.
class QuietConsole {
public:
    QuietConsole() : wasOn_(engine::Log::ConsoleEnabled()) {
        engine::Log::SetConsoleEnabled(false);
    }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(wasOn_); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    bool wasOn_;
};

// The log lines written while it lives, the console quiet meanwhile.
class CapturedLog : public engine::LogCapture {
public:
    // How many lines contain `text`.
    [[nodiscard]] int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& line : Lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    // How many lines are exactly `line`.
    [[nodiscard]] int CountExact(std::string_view line) const {
        int n = 0;
        for (const std::string& l : Lines()) n += l == line;
        return n;
    }

private:
    QuietConsole quiet_;
};

}  // namespace testsupport
