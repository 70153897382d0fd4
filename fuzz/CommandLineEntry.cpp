// The command-line parser's fuzz entry (declared in LoaderEntries.h): the input is the words of
// a command line, separated by NUL bytes as the kernel hands them to a program.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/LoaderEntries.h"

namespace fuzzing {

namespace {

// What a parsed command line promises the game: every value within its option's range.
std::string CheckOptions(const app::Options& o) {
    if (o.frames && *o.frames < 0) return "command line: negative --frames";
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0 && *o.seconds <= 86400)) {
        return "command line: --seconds out of range";
    }
    if (!(o.frameDt > 0 && o.frameDt <= 1)) return "command line: --frame-dt out of range";
    if (o.windowWidth < 64 || o.windowWidth > 8192 || o.windowHeight < 64 ||
        o.windowHeight > 8192) {
        return "command line: --window out of range";
    }
    if (o.dataDir && o.dataDir->empty()) return "command line: an empty --data-dir";
    if (o.saveCommand == app::Options::SaveCommand::Write && !o.saveFile) {
        return "command line: --write-save without a file";
    }
    return {};
}

}  // namespace

std::string CheckCommandLineInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\0', start);
            args.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    try {
        bool help = false;
        return CheckOptions(app::ParseOptions(args, help));
    } catch (const app::UsageError& e) {
        if (std::string(e.what()).rfind("brisko: ", 0) != 0) {
            return std::string("command line: an error not in the usual form: ") + e.what();
        }
    } catch (const std::exception& e) {
        return std::string("command line: unexpected exception: ") + e.what();
    }
    return {};
}

}  // namespace fuzzing
