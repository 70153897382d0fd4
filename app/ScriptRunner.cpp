/*
 * Reads automation scripts and plays them against the running game. LoadScript reads the file and
 * ParseScript turns each line into a checked ScriptCommand, so mistakes in names, counts and
 * numbers show before a frame runs. ScriptRunner then walks the list: each Poll first settles
 * whatever the last command is still waiting for, then runs commands one after another until one
 * has to wait, one quits or the list ends. Commands act through the engine's input queue, widgets
 * and focus event, or write what they find to the output stream.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/ai/behaviour/TreeDump.h"
#include "game/flow/GameStatesManager.h"
#include "game/saving/GameDataManager.h"

namespace app {

namespace {

// Splits at runs of white space, so words are never empty and a blank line gives an empty list. A
// carriage return counts as white space too, so lines ending in CR LF need no extra care.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Succeeds only if the whole text is the number: "3x" fails, and so does "1.5" for an int, because
// parsing stops before the end. For floating types from_chars also accepts "inf" and "nan", so
// callers have to test for those themselves.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName) {
    using Kind = ScriptCommand::Kind;
    std::vector<ScriptCommand> commands;
    // An editor's byte-order mark is not part of the first command.
    std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before comments and blank lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNo;
        // A '#' starts a comment anywhere in the line, even inside a word, so no argument can
        // contain one.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        const auto words = Split(raw);
        if (words.empty()) continue;
        // Always throws, so the branches below carry on after their checks without a return.
        auto fail = [&](const std::string& why) {
            throw ScriptError(fileName + ":" + std::to_string(lineNo) + ": " + why);
        };
        const std::string& verb = words[0];
        auto expectArgs = [&](std::size_t n) {
            // The verb itself is words[0], hence n + 1.
            if (words.size() != n + 1) {
                fail("'" + verb + "' takes " + std::to_string(n) + " argument" +
                     (n == 1 ? "" : "s"));
            }
        };
        ScriptCommand c{};
        c.line = lineNo;
        if (verb == "wait") {
            expectArgs(1);
            c.kind = Kind::Wait;
            // Written as !(x >= 0) and not as x < 0 because every comparison with NaN is false:
            // this form rejects it. Infinity passes that test and is caught by isfinite.
            if (!ParseNumber(words[1], c.seconds) || !(c.seconds >= 0) ||
                !std::isfinite(c.seconds)) {
                fail("'wait' needs seconds >= 0, not '" + words[1] + "'");
            }
        } else if (verb == "frames") {
            expectArgs(1);
            c.kind = Kind::Frames;
            if (!ParseNumber(words[1], c.frames) || c.frames < 0) {
                fail("'frames' needs a whole number >= 0, not '" + words[1] + "'");
            }
        } else if (verb == "touch-down" || verb == "touch-move") {
            expectArgs(2);
            c.kind = verb == "touch-down" ? Kind::TouchDown : Kind::TouchMove;
            if (!ParseNumber(words[1], c.x) || !ParseNumber(words[2], c.y) || !std::isfinite(c.x) ||
                !std::isfinite(c.y)) {
                fail("'" + verb + "' needs two numbers X Y");
            }
        } else if (verb == "touch-up") {
            expectArgs(0);
            c.kind = Kind::TouchUp;
        } else if (verb == "key-down" || verb == "key-up" || verb == "key-press") {
            expectArgs(1);
            c.kind = verb == "key-down" ? Kind::KeyDown
                     : verb == "key-up" ? Kind::KeyUp
                                        : Kind::KeyPress;
            c.key = words[1];
            // Checked here, so a mistyped key stops the program before the run. The targets of
            // `click` and `wait-until-state` can only be checked while the game runs.
            if (!engine::Input::IsKeyName(c.key)) {
                fail("unknown key '" + c.key +
                     "' (keys are lower case: a, 1, space, escape, "
                     "return, left, f1...)");
            }
        } else if (verb == "click") {
            expectArgs(1);
            c.kind = Kind::Click;
            c.key = words[1];
        } else if (verb == "wait-until-state") {
            if (words.size() != 2 && words.size() != 3)
                fail("'wait-until-state' takes TYPE [TIMEOUT_S]");
            c.kind = Kind::WaitUntilState;
            c.key = words[1];
            // The timeout when none is given; a third word overwrites it.
            c.seconds = 30;
            if (words.size() == 3 && (!ParseNumber(words[2], c.seconds) || !(c.seconds > 0) ||
                                      !std::isfinite(c.seconds))) {
                fail("'wait-until-state' needs a timeout in seconds > 0, not '" + words[2] + "'");
            }
        } else if (verb == "dump-save") {
            expectArgs(0);
            c.kind = Kind::DumpSave;
        } else if (verb == "dump-tree") {
            // Characters' names hold spaces ("Enemy 2"): the name is the rest of the line.
            if (words.size() < 2) fail("'dump-tree' takes a character's name");
            c.kind = Kind::DumpTree;
            c.key = words[1];
            // The words are joined by single spaces, so a name written with two spaces in a row is
            // looked up with one.
            for (std::size_t i = 2; i < words.size(); ++i) c.key += " " + words[i];
        } else if (verb == "dump-objects") {
            expectArgs(1);
            c.kind = Kind::DumpObjects;
            c.key = words[1];
        } else if (verb == "dump-states") {
            expectArgs(0);
            c.kind = Kind::DumpStates;
        } else if (verb == "screenshot") {
            expectArgs(1);
            c.kind = Kind::Screenshot;
            c.key = words[1];
        } else if (verb == "focus-lost" || verb == "focus-gained") {
            expectArgs(0);
            c.kind = verb == "focus-lost" ? Kind::FocusLost : Kind::FocusGained;
        } else if (verb == "quit") {
            expectArgs(0);
            c.kind = Kind::Quit;
        } else {
            fail("unknown command '" + verb + "'");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && std::filesystem::is_directory(path, ec)) {
        // A folder opens as an empty stream and would run as an empty script.
        throw ScriptError(path.string() + ": cannot open the script: not a file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ScriptError(path.string() + ": cannot open the script");
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on `text`, which does no harm: str() is
    // still empty and the script has no commands.
    text << file.rdbuf();
    return ParseScript(text.str(), path.string());
}

// Only a reference to `out` is kept, so the stream has to outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName,
                           std::ostream& out)
    : commands_(std::move(commands)), fileName_(std::move(fileName)), out_(out) {}

namespace {
// The save document as the game holds it now, on one line.
std::string SaveDocumentOneLine() {
    return GameDataManager::GetSaveData().dump();
}

// Names matched by `pattern`: '*' stands for any run of characters, '?' for one; all else is
// literal. Iterative with one backtrack point, so no pattern costs more than name x pattern.
bool NameMatches(std::string_view name, std::string_view pattern) {
    // starP is the place of the last '*' met and starN the first name character after what it
    // covers so far. For "Enemy 2" against "*2", the star grows one character at a time over
    // "Enemy ", then '2' meets '2' and both ends are reached together.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; it is widened only when the characters after it
            // fail to match.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a star: let it cover one more character and try the rest of the
            // pattern again from there.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, and stars left at the end match nothing. Anything else left in the
    // pattern means no match.
    return p == pattern.size();
}

void DumpObject(std::ostream& out, const engine::GameObject& o, const std::string& pattern,
                int& count) {
    if (NameMatches(o.GetName(), pattern)) {
        const engine::Vector3 p = o.transform().position();
        // snprintf cuts the text to fit this buffer, so very large coordinates are shortened and
        // do not overflow it.
        char position[96];
        std::snprintf(position, sizeof position, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
        out << "object: " << o.scene().name() << ':' << o.GetPath()
            << " active=" << (o.activeInHierarchy() ? "true" : "false") << " position=" << position
            << '\n';
        ++count;
    }
    // Children are visited whether or not the parent matched, and `count` is passed by reference
    // to add up over the whole tree.
    for (const engine::Transform* child : o.transform().children()) {
        DumpObject(out, child->gameObject(), pattern, count);
    }
}

// Every object of every loaded scene whose name matches, depth first in scene order.
void DumpObjects(std::ostream& out, const std::string& pattern) {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene& scene = engine::SceneManager::GetSceneAt(i);
        for (const engine::GameObject* root : scene.GetRootGameObjects()) {
            DumpObject(out, *root, pattern, count);
        }
    }
    // Written even when nothing matched, so a reader of the output can tell zero matches from a
    // dump that did not run.
    out << "objects: " << count << " matching " << pattern << '\n';
}

bool IsStateActive(const std::string& type) {
    for (const auto* s : GameStateMachineCore::GameStatesManager::ActiveStates()) {
        // Either the short or the full type name will do.
        if (s->ShortName() == type || s->FullName() == type) return true;
    }
    return false;
}
}  // namespace

// Each waiting command sets one of the four wait members and returns at once, so at most one is
// set when the next Poll begins. A failing command throws ScriptRunError with the script's file
// and line.
bool ScriptRunner::Poll(double unscaledTime) {
    using Kind = ScriptCommand::Kind;
    if (pendingKeyUp_) {
        engine::Input::PushKeyUp(*pendingKeyUp_);
        pendingKeyUp_.reset();
        return true;  // the key-press spans one frame; the next command waits for the next one
    }
    if (framesLeft_ > 0) {
        // `frames 3` sets framesLeft_ to 2 and returns; the next two polls count it down, and the
        // fourth goes on, after three frames.
        --framesLeft_;
        return true;
    }
    if (waitUntil_) {
        // The small allowance covers rounding in a clock summed from frame times: ten steps of 0.1
        // add up to just under 1.0, and without it a one-second wait would take an extra frame.
        if (unscaledTime + 1e-9 < *waitUntil_) return true;
        waitUntil_.reset();
    }
    if (stateDeadline_) {
        // next_ already points past the waiting command, so that command is one back.
        const ScriptCommand& waiting = commands_[next_ - 1];
        // The state is tested before the deadline, so one entered just as the time runs out still
        // counts.
        if (!IsStateActive(waiting.key)) {
            if (unscaledTime < *stateDeadline_) return true;
            throw ScriptRunError(fileName_ + ":" + std::to_string(waiting.line) + ": state " +
                                 waiting.key + " was not entered within " +
                                 std::to_string(waiting.seconds) + " s");
        }
        stateDeadline_.reset();
    }
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs, so a command that returns early is not started
        // again by the next poll.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case Kind::Wait:
                if (c.seconds > 0) {
                    // Measured from the moment the command is reached: `wait 2` at 5.0 s ends at
                    // 7.0 s. A wait of 0 falls through to the next command in the same poll.
                    waitUntil_ = unscaledTime + c.seconds;
                    return true;
                }
                break;
            case Kind::Frames:
                if (c.frames > 0) {
                    framesLeft_ = c.frames - 1;
                    return true;
                }
                break;
            case Kind::TouchDown:
                engine::Input::PushTouchDown({c.x, c.y});
                break;
            case Kind::TouchMove:
                engine::Input::PushTouchMove({c.x, c.y});
                break;
            case Kind::TouchUp:
                engine::Input::PushTouchUp();
                break;
            case Kind::KeyDown:
                engine::Input::PushKeyDown(c.key);
                break;
            case Kind::KeyUp:
                engine::Input::PushKeyUp(c.key);
                break;
            case Kind::KeyPress:
                engine::Input::PushKeyDown(c.key);
                // The release is kept for the next poll, so the game gets one frame with the key
                // down.
                pendingKeyUp_ = c.key;
                return true;
            case Kind::Click: {
                std::string error;
                if (!engine::ClickButtonAt(c.key, error)) {
                    throw ScriptRunError(fileName_ + ":" + std::to_string(c.line) + ": click " +
                                         c.key + ": " + error);
                }
                break;
            }
            case Kind::WaitUntilState:
                // A state that is already active costs no frame, and the next command runs in this
                // same poll.
                if (!IsStateActive(c.key)) {
                    stateDeadline_ = unscaledTime + c.seconds;
                    return true;
                }
                break;
            case Kind::DumpSave:
                out_ << "save: " << SaveDocumentOneLine() << '\n';
                // Flushed after each dump, so a program reading the output sees it while the game
                // is still running.
                out_.flush();
                break;
            case Kind::DumpTree: {
                using BehaviourTreeSystem::Runtime::Core::FindRunner;
                const auto* runner = FindRunner(c.key);
                if (!runner) {
                    throw ScriptRunError(fileName_ + ":" + std::to_string(c.line) + ": dump-tree " +
                                         c.key +
                                         ": no character of that name has a behaviour tree");
                }
                for (const auto& l : BehaviourTreeSystem::Runtime::Core::DescribeTree(*runner))
                    out_ << l << '\n';
                out_.flush();
                break;
            }
            case Kind::DumpObjects:
                DumpObjects(out_, c.key);
                out_.flush();
                break;
            case Kind::DumpStates: {
                const auto states = GameStateMachineCore::GameStatesManager::ActiveStates();
                out_ << "states:";
                for (const auto* s : states) out_ << ' ' << s->Describe();
                out_ << '\n';
                out_.flush();
                break;
            }
            case Kind::Screenshot: {
                // This text stands when no handler is set. The test of screenshot_ comes first
                // because calling an empty std::function throws.
                std::string error = "screenshots are not available in this run";
                if (!screenshot_ || !screenshot_(c.key, error)) {
                    throw ScriptRunError(fileName_ + ":" + std::to_string(c.line) +
                                         ": screenshot " + c.key + ": " + error);
                }
                break;
            }
            case Kind::FocusLost:
            case Kind::FocusGained:
                // As the window raises them.
                engine::Platform::OnFocusChanged().Invoke(c.kind == Kind::FocusGained);
                break;
            case Kind::Quit:
                // Commands after `quit` are not reached in this poll.
                return false;
        }
    }
    // Running out of commands does not return false; the caller has to ask Finished() or use its
    // own limit.
    return true;
}

}  // namespace app
