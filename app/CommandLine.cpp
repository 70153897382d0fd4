/*
 * Turns the words of the command line into a filled Options, or throws UsageError with a message
 * for the terminal. ParseOptions walks the words once from left to right: a chain of branches
 * recognises the option, pulls its value when it takes one, converts numbers through ParseValue
 * and applies range checks on the spot. Rules that involve two options wait until the loop has
 * ended, so the order in which the options are given does not matter to them. The help text is a
 * fixed string that nothing ties to the parser, so a new option or a changed default has to be
 * written in both places.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {

// A raw string literal, so the line breaks, indentation and quotes print just as typed here. A
// closing parenthesis directly followed by a double quote would end it early. The defaults and
// ranges in it are typed by hand and must follow those in Options and ParseOptions.
constexpr const char* kHelp = R"(Usage: brisko [options]

Runs the game in a window (portrait 540x960). Options:
  --headless          no window and no audio device; frames run at a fixed frame time
                      as fast as the CPU allows (needs --frames, --seconds, --script or
                      --autoplay)
  --frames N          run N frames, then quit
  --seconds S         run S seconds (of the run's clock: a paused game still ends), then quit
  --frame-dt S        the fixed frame time of a headless run (default 1/60)
  --seed N            seed of the game's random source (default 1)
  --data-dir DIR      folder of the save file and preferences
                      (default $XDG_DATA_HOME/brisko or ~/.local/share/brisko)
  --content-dir DIR   folder of the game's content (default: the build's content folder)
  --events FILE       also write every analytics and attribution call to FILE, one JSON
                      object a line (the data folder's events.jsonl always gets them)
  --window WxH        window size in screen units (default 540x960); in a headless run,
                      the size of the virtual screen and of screenshots
  --screenshot FILE   after the run's last frame, render one more frame and write it to FILE
                      as PNG (headless runs draw it offscreen, without a display)
  --script FILE       automation script: one command a line, '#' comments:
                        wait S | frames N | touch-down X Y | touch-move X Y | touch-up
                        key-down K | key-up K | key-press K | click PATH
                        wait-until-state TYPE [TIMEOUT_S] | dump-states | dump-save
                        dump-tree NAME (the behaviour tree of a character, with node states)
                        dump-objects PATTERN (path, active flag and world position of every
                          object whose name matches; * and ? are wildcards)
                        screenshot FILE | focus-lost | focus-gained | quit
                      screen coordinates are pixels, origin at the bottom left
  --autoplay N        the bot plays N levels in a row from the saved progress on, with the
                      player's inputs (joystick touches, button presses), prints a progress
                      line per level and quits; --seed makes its play repeatable
  --autoplay-report FILE
                      the bot's report: a JSON line per level (level, index, kind, result,
                      seconds, passes, superShots, deaths in order, coins, keys), then one
                      summary line per level index (played, wins, winRate, meanSeconds) and a
                      closing summary line (levels, wins, winRate)
  --autoplay-from I   the bot starts at level index I (0-based) instead of the saved one
  --autoplay-retries R
                      a lost level is replayed R times (default 1), then skipped
  --record FILE       write the run to FILE as it goes (JSON lines): the seed, a hash of the
                      content, the screen, frame time and headless or not, the data folder's
                      save and preferences, and every input with its frame (touches, keys,
                      button presses, typed text, focus changes), from a script, the bot or
                      the window
  --replay FILE       play a recorded run back, headless with --headless, else in a window:
                      the recording's seed, settings, save, preferences and inputs, so the
                      same event log and save file. The data folder is --data-dir, which
                      must be empty, or a new folder in the temp folder (printed). Refused
                      when the content differs from the recording's (naming the files);
                      --frames or --seconds may end it sooner
  --print-save [FILE] print the unscrambled save document (the data folder's brisko.dat when
                      no file is named) and exit
  --write-save FILE   read a save document (JSON) from standard input and write it, scrambled,
                      as the save file FILE, then exit
  --check-content     load and cross-check all the content (scenes, prefabs, assets, behaviour
                      trees, localization tables, the sound bank): one line per problem
                      naming file, object and field, exit 1; else a one-line summary, exit 0
  --start-marks       print "start-mark first-frame MS" when the window's first frame is
                      presented and "start-mark interactive MS" at the first frame presented
                      with the level or the menu taking input (MS: since the program started)
  --help              this text

Exit codes: 0 done; 1 a content or game error, bad input to --print-save/--write-save, a
--screenshot that could not be written (its message is printed), or a recording made on other
content; 2 a bad command line, script or recording; 3 a script command that could not run (a
click on something that is not a visible, interactable button; a state that never came; a
screenshot that could not be written) or a recorded button press that a replay cannot make.
)";

// A day of game time is far past any test or simulation.
constexpr double kMaxSeconds = 86400.0;

// T chooses what is accepted: a leading minus parses for int, long and double, but not for the
// unsigned seed, where "-1" is refused. A floating-point T also accepts "inf" and "nan", so
// callers that read a double must check its range.
template <class T>
T ParseValue(const std::string& option, const std::string& text) {
    T value{};
    // from_chars ignores the locale, skips no leading blanks and takes no plus sign, so " 5" and
    // "+5" are errors.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Two ways to fail: ec is set when no number starts the text (an empty text too) or when it
    // does not fit T, and ptr stops short when something follows the number. "12x" sets no error
    // but leaves ptr at the "x", so it is refused rather than read as 12.
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        throw UsageError("brisko: " + option + " needs a number, not '" + text + "'");
    }
    return value;
}

}  // namespace

// The pointer is to a string literal: it stays valid for the whole run and is not to be freed.
const char* HelpText() {
    return kHelp;
}

// The first bad word ends the parse by throwing, so a caller gets a complete Options or none.
// `help` is only ever set to true here, so the caller must start it at false. When an option with
// a value is repeated the later value wins: "--seed 1 --seed 2" gives 2.
Options ParseOptions(const std::vector<std::string>& args, bool& help) {
    Options o;
    // Options that would make a replay another run than the recorded one.
    std::optional<std::string> outcomeOption;
    // An index rather than a range loop, because value() moves `i` past the word it consumes.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only the first such option is kept, since the message after the loop names just one. It
        // cannot be refused here, as --replay may still come later in the words.
        if (!outcomeOption && (a == "--seed" || a == "--frame-dt" || a == "--window" ||
                               a == "--script" || a == "--autoplay" || a == "--record")) {
            outcomeOption = a;
        }
        // Takes the next word whatever it looks like, which is how "-5" gets as far as a range
        // check. With the words "--frames", "10", "--headless", the call at i = 0 returns "10" and
        // leaves i at 1, so the loop goes on at "--headless". `a` stays bound to the option's own
        // word, so messages after the call still name the option. Call it once per value wanted.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError("brisko: " + a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad word later in the line still throws even though
            // help was asked for.
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--start-marks") {
            o.startMarks = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--frames") {
            o.frames = ParseValue<long>(a, value());
            // 0 is a valid count and differs from leaving the option out, which keeps `frames`
            // empty.
            if (*o.frames < 0) throw UsageError("brisko: --frames needs a number >= 0");
        } else if (a == "--seconds") {
            o.seconds = ParseValue<double>(a, value());
            // A day of game time is far past any test or simulation; "inf" would never end.
            if (!(*o.seconds >= 0 && *o.seconds <= kMaxSeconds)) {
                // The limit is spelled out in the message, so it has to change together with
                // kMaxSeconds.
                throw UsageError("brisko: --seconds needs a number from 0 to 86400");
            }
        } else if (a == "--frame-dt") {
            o.frameDt = ParseValue<double>(a, value());
            // Written as a negated range so that "nan" is refused too: every comparison with it is
            // false, and a plain test for <= 0 or > 1 would let it through. 0 is excluded, 1 is
            // allowed.
            if (!(o.frameDt > 0 && o.frameDt <= 1)) {
                throw UsageError("brisko: --frame-dt needs seconds between 0 and 1");
            }
        } else if (a == "--seed") {
            o.seed = ParseValue<std::uint64_t>(a, value());
        } else if (a == "--data-dir") {
            o.dataDir = value();
            // An empty word passes as a value in value(), so it needs its own test.
            if (o.dataDir->empty()) throw UsageError("brisko: --data-dir names no folder");
        } else if (a == "--content-dir") {
            o.contentDir = value();
        } else if (a == "--print-save") {
            // When the option is the last word, or another "--" option follows, saveFile is left
            // as it was and the command stands without a file.
            o.saveCommand = Options::SaveCommand::Print;
            // The file is optional: take the next word unless it is another option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.saveFile = args[++i];
        } else if (a == "--write-save") {
            o.saveCommand = Options::SaveCommand::Write;
            o.saveFile = value();
        } else if (a == "--window") {
            // A reference into `args`, valid because the words are never changed during the parse.
            const std::string& size = value();
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw UsageError("brisko: --window needs WIDTHxHEIGHT, not '" + size + "'");
            // Splits at the first "x": "540x960" has it at position 3, giving "540" and "960". A
            // missing side is an empty text and a second "x" is trailing text, so ParseValue
            // refuses "x960" and "540x960x2" without further tests here.
            o.windowWidth = ParseValue<int>(a, size.substr(0, x));
            o.windowHeight = ParseValue<int>(a, size.substr(x + 1));
            if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 8192 ||
                o.windowHeight > 8192) {
                throw UsageError("brisko: --window sizes are 64 to 8192");
            }
        } else if (a == "--events") {
            o.events = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--autoplay") {
            o.autoplay = ParseValue<int>(a, value());
            if (*o.autoplay < 1 || *o.autoplay > 1000000) {
                throw UsageError("brisko: --autoplay needs a number of levels from 1 to 1000000");
            }
        } else if (a == "--autoplay-report") {
            o.autoplayReport = value();
            if (o.autoplayReport->empty())
                throw UsageError("brisko: --autoplay-report names no file");
        } else if (a == "--record" || a == "--replay") {
            // Both options store a file name under the same rule, so one reference picks the field
            // to fill. Naming both is refused after the loop, because --record is also noted as an
            // outcome option.
            std::optional<std::filesystem::path>& file = a == "--record" ? o.record : o.replay;
            file = value();
            if (file->empty()) throw UsageError("brisko: " + a + " names no file");
        } else if (a == "--autoplay-from") {
            o.autoplayFrom = ParseValue<int>(a, value());
            if (*o.autoplayFrom < 0 || *o.autoplayFrom > 1000000000) {
                throw UsageError(
                    "brisko: --autoplay-from needs a level index from 0 to 1000000000");
            }
        } else if (a == "--autoplay-retries") {
            o.autoplayRetries = ParseValue<int>(a, value());
            if (o.autoplayRetries < 0 || o.autoplayRetries > 1000000) {
                throw UsageError("brisko: --autoplay-retries needs a count from 0 to 1000000");
            }
        } else {
            throw UsageError("brisko: unknown option '" + a + "' (see brisko --help)");
        }
    }
    // From here on the checks compare options with each other, which is only possible once every
    // word has been read.
    if (o.autoplayReport && !o.autoplay) {
        throw UsageError("brisko: --autoplay-report needs --autoplay");
    }
    if (o.replay && outcomeOption) {
        throw UsageError(
            "brisko: --replay takes the seed, settings and inputs from the recording; "
            "drop " +
            *outcomeOption);
    }
    if (o.autoplayFrom && !o.autoplay) {
        throw UsageError("brisko: --autoplay-from needs --autoplay");
    }
    // A replay needs no such test against these two, since the outcome check above has already
    // refused either one next to --replay.
    if (o.autoplay && o.script) {
        throw UsageError("brisko: --autoplay and --script both drive the game; take one");
    }
    return o;
}

}  // namespace app
