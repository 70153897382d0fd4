/*
 * Converts a recorded run to JSON lines and back, and moves the data folder's files between disk
 * and memory. The three line functions write the header, one input and the end; ParseRecording
 * reads them in that order, handing lines to ReadHeader and ReadInput, which check fields through
 * Fields and throw a RecordingError naming the line. Writer and reader share the kind names and
 * the base64 alphabet, but each has its own list of fields per kind, so a change to one needs the
 * same change in the other.
 */
#include "app/Recording.h"

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using Kind = RecordedInput::Kind;

// Read in both directions, by KindName when writing and by KindNamed when reading, so kinds and
// names must each be unique. A new kind needs a row here and a larger array size.
constexpr std::array<std::pair<Kind, std::string_view>, 12> kKindNames{{
    {Kind::TouchDown, "touch-down"},
    {Kind::TouchMove, "touch-move"},
    {Kind::TouchUp, "touch-up"},
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::Click, "click"},
    {Kind::Text, "text"},
    {Kind::Backspace, "backspace"},
    {Kind::FocusLost, "focus-lost"},
    {Kind::FocusGained, "focus-gained"},
    {Kind::FrameTime, "frame-time"},
    {Kind::Screen, "screen"},
}};

// More frames than any run: a day at a thousand frames a second.
constexpr long kMaxFrames = 86'400'000;

std::string_view KindName(Kind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) return name;
    }
    // For a kind without a row in the table. KindNamed does not know this name, so a line carrying
    // it is refused on reading.
    return "?";
}

std::optional<Kind> KindNamed(std::string_view name) {
    for (const auto& [k, n] : kKindNames) {
        if (n == name) return k;
    }
    return std::nullopt;
}

// A character's position is its 6-bit value: 'A' is 0, 'a' is 26, '0' is 52, '/' is 63.
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into 24 bits and cuts them into four 6-bit digits. The single byte "M"
// (0x4D) becomes 0x4D0000, whose first digits are 19 and 16, and gives "TQ==".
std::string Base64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Bytes past the end count as zero bits. The unsigned cast keeps a byte of 0x80 or
            // more from spilling ones into its neighbours.
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 digits; the rest of the group is padding.
            out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// Empty optional for text that is not padded base64.
std::optional<std::string> FromBase64(std::string_view text) {
    // Empty text passes and decodes to no bytes, which is how an empty file is stored.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t digit = 0;
            if (c == '=') {
                // Padding only closes the last group, one or two of it.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++padding;
            } else {
                const auto at = kBase64.find(c);
                // A digit after padding is refused as well, so "AB=C" fails although each of its
                // characters is allowed.
                if (at == std::string_view::npos || padding > 0) return std::nullopt;
                digit = static_cast<std::uint32_t>(at);
            }
            // A padding character adds a zero digit, so the shifts below stay the same for short
            // groups.
            v = v << 6 | digit;
        }
        // Each padding character takes one byte off the group: "TQ==" has two, so only the top
        // byte, 0x4D, comes out.
        for (int k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
        }
    }
    return out;
}

// A data-folder file name as the recording may carry it: one plain name, never a path.
bool PlainFileName(const std::string& name) {
    // The length is given because the set contains a zero byte, which would otherwise end the
    // literal. The check matters because WriteDataFolder joins each name to its folder as it
    // stands.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// Widening to double is exact, so the cast back to float in ReadInput returns the very value that
// was recorded.
Json Number(float value) {
    return static_cast<double>(value);  // a float's double prints every digit it needs
}

// The reader of one line's fields: each failure names the line and the field.
class Fields {
public:
    // Keeps references only, so the JSON value and the location text must outlive the reader. The
    // functions here make it as a local beside both.
    Fields(const Json& json, const std::string& where) : json_(json), where_(where) {}

    // Never returns, so code after a failed check can rely on the value being good.
    [[noreturn]] void Fail(const std::string& why) const {
        throw RecordingError(where_ + ": " + why);
    }
    // Returns a reference into the parsed line, valid as long as that JSON is.
    const Json& Need(const char* key) const {
        const auto it = json_.find(key);
        if (it == json_.end()) Fail(std::string("has no \"") + key + "\"");
        return *it;
    }
    long Integer(const char* key, long low, long high) const {
        const Json& v = Need(key);
        // A number too large for a signed 64-bit integer turns negative in get() and fails the
        // lower bound, which is zero or more in the calls here.
        if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high) {
            Fail(std::string("\"") + key + "\" needs a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high));
        }
        return static_cast<long>(v.get<std::int64_t>());
    }
    double Real(const char* key, double low, double high, bool lowIncluded = true) const {
        const Json& v = Need(key);
        // Anything but a number becomes NAN, so one test refuses wrong types along with values
        // that are not finite.
        const double d = v.is_number() ? v.get<double>() : NAN;
        if (!std::isfinite(d) || d > high || d < low || (!lowIncluded && d == low)) {
            Fail(std::string("\"") + key + "\" needs a number " +
                 (lowIncluded ? "from " : "above ") + Short(low) + " to " + Short(high));
        }
        return d;
    }
    std::string Text(const char* key) const {
        const Json& v = Need(key);
        if (!v.is_string()) Fail(std::string("\"") + key + "\" needs a text");
        return v.get<std::string>();
    }

private:
    // Stream formatting keeps bounds short in messages: 0 prints as "0" and 1e6 as "1e+06", where
    // std::to_string would add six decimals.
    static std::string Short(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }
    const Json& json_;
    const std::string& where_;
};

// Fills the caller's recording as it goes, so a failure leaves it half filled; ParseRecording lets
// the exception pass and its local recording is dropped.
void ReadHeader(const Json& json, const std::string& where, Recording& r) {
    const Fields f(json, where);
    // Looked up without Need, so that some other JSON file is told it is not a recording instead
    // of which field it lacks.
    const auto tag = json.find("recording");
    if (tag == json.end() || !tag->is_string() || tag->get<std::string>() != "brisko") {
        f.Fail("is not a brisko recording (its first line has no \"recording\":\"brisko\")");
    }
    // Checked before the remaining fields: a recording of another version is reported as that, not
    // as one with a missing or odd field.
    const Json& version = f.Need("version");
    if (!version.is_number_integer() || version.get<std::int64_t>() != Recording::kVersion) {
        f.Fail("is a recording of version " + version.dump() + "; this brisko reads version " +
               std::to_string(Recording::kVersion));
    }
    const Json& seed = f.Need("seed");
    // The parser stores whole numbers without a minus sign as unsigned, so 7 passes while -7 and
    // 7.0 do not. The full 64-bit range is accepted.
    if (!seed.is_number_unsigned()) f.Fail("\"seed\" needs a whole number >= 0");
    r.seed = seed.get<std::uint64_t>();
    // Zero is refused here: the frame time must lie above 0 and may reach 1 second.
    r.frameTime = f.Real("frameTime", 0, 1, false);
    const Json& screen = f.Need("screen");
    // The order matters: the array and its size are tested before its elements are indexed, and
    // their types before their values are read.
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
        !screen[1].is_number_integer() || screen[0].get<std::int64_t>() < 64 ||
        screen[1].get<std::int64_t>() < 64 || screen[0].get<std::int64_t>() > 8192 ||
        screen[1].get<std::int64_t>() > 8192) {
        f.Fail("\"screen\" needs [WIDTH, HEIGHT], each 64 to 8192");
    }
    r.screenWidth = screen[0].get<int>();
    r.screenHeight = screen[1].get<int>();
    const Json& headless = f.Need("headless");
    if (!headless.is_boolean()) f.Fail("\"headless\" needs true or false");
    r.headless = headless.get<bool>();

    const Json& content = f.Need("content");
    if (!content.is_object()) f.Fail("\"content\" needs an object");
    // Shares the location text of the outer reader, so errors inside the nested object name the
    // same line.
    const Fields c(content, where);
    const std::string hash = c.Text("hash");
    const Json& files = c.Need("files");
    if (!files.is_object()) f.Fail("\"content\" needs \"files\", an object");
    for (const auto& [path, fileHash] : files.items()) {
        if (!fileHash.is_string()) f.Fail("the content file " + path + " needs a hash text");
        // Goes into a sorted map, so the hash check below does not depend on the order of the
        // files in the text.
        r.content.files[path] = fileHash.get<std::string>();
    }
    // The list and its hash were written together: a list that does not give the hash is damaged.
    if (r.content.Whole() != hash)
        f.Fail("its content list is damaged (it does not match its hash)");

    const Json& data = f.Need("dataFolder");
    if (!data.is_object()) f.Fail("\"dataFolder\" needs an object");
    for (const auto& [name, bytes] : data.items()) {
        if (!PlainFileName(name))
            f.Fail("the data folder file \"" + name + "\" is not a file name");
        // Stays empty both for a value that is not a string and for text that does not decode, so
        // one test covers the two.
        std::optional<std::string> decoded;
        if (bytes.is_string()) decoded = FromBase64(bytes.get<std::string>());
        if (!decoded) f.Fail("the data folder file " + name + " needs its bytes in base64");
        r.dataFolder[name] = std::move(*decoded);
    }
}

// `lastFrame` is the frame of the input before this one, or 0 for the first. Using it as the lower
// bound keeps frames from going backwards, while several inputs may share a frame.
RecordedInput ReadInput(const Json& json, const std::string& where, long lastFrame) {
    const Fields f(json, where);
    RecordedInput input;
    input.frame = f.Integer("frame", lastFrame, kMaxFrames);
    const std::string name = f.Text("input");
    const auto kind = KindNamed(name);
    if (!kind) f.Fail("unknown input \"" + name + "\"");
    input.kind = *kind;
    switch (input.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
            input.x = static_cast<float>(f.Real("x", -1e6, 1e6));
            input.y = static_cast<float>(f.Real("y", -1e6, 1e6));
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            input.text = f.Text("key");
            // Key names are checked on loading, so an unknown one is reported with its line and
            // not in the middle of a replay.
            if (!engine::Input::IsKeyName(input.text)) f.Fail("unknown key \"" + input.text + "\"");
            break;
        case Kind::Click:
            input.text = f.Text("path");
            if (input.text.empty()) f.Fail("\"path\" names no button");
            break;
        case Kind::Text:
            input.text = f.Text("text");
            break;
        case Kind::FrameTime:
            input.seconds = static_cast<float>(f.Real("seconds", 0, 1));
            break;
        case Kind::Screen:
            input.x = static_cast<float>(f.Real("width", 1, 8192));
            input.y = static_cast<float>(f.Real("height", 1, 8192));
            break;
        // These kinds carry nothing but their frame. Extra fields on a line are ignored, for these
        // and the other kinds.
        case Kind::TouchUp:
        case Kind::Backspace:
        case Kind::FocusLost:
        case Kind::FocusGained:
            break;
    }
    return input;
}

}  // namespace

// The JSON type keeps keys in the order they are added, so the line starts with the tag that
// identifies a recording.
std::string RecordingHeaderLine(const Recording& r) {
    Json j;
    j["recording"] = "brisko";
    j["version"] = Recording::kVersion;
    j["seed"] = r.seed;
    j["frameTime"] = r.frameTime;
    j["screen"] = {r.screenWidth, r.screenHeight};
    j["headless"] = r.headless;
    Json files = Json::object();
    for (const auto& [path, hash] : r.content.files) files[path] = hash;
    // A braced list of pairs that each start with a string becomes a JSON object, whereas the two
    // plain numbers for the screen become an array. The hash is computed from the same map as the
    // list, which ReadHeader relies on.
    j["content"] = {{"hash", r.content.Whole()}, {"files", std::move(files)}};
    Json data = Json::object();
    // File contents can be any bytes, and JSON strings hold only UTF-8, hence base64.
    for (const auto& [name, bytes] : r.dataFolder) data[name] = Base64(bytes);
    j["dataFolder"] = std::move(data);
    return j.dump();
}

// Writes just the fields ReadInput asks for with the same kind, under the same keys.
std::string RecordedInputLine(const RecordedInput& input) {
    Json j;
    j["frame"] = input.frame;
    j["input"] = KindName(input.kind);
    switch (input.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
            j["x"] = Number(input.x);
            j["y"] = Number(input.y);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            j["key"] = input.text;
            break;
        case Kind::Click:
            j["path"] = input.text;
            break;
        case Kind::Text:
            j["text"] = input.text;
            break;
        case Kind::FrameTime:
            j["seconds"] = Number(input.seconds);
            break;
        case Kind::Screen:
            j["width"] = Number(input.x);
            j["height"] = Number(input.y);
            break;
        // A touch-up's position is dropped here even when the recorder filled it in; reading the
        // line back gives 0, 0.
        case Kind::TouchUp:
        case Kind::Backspace:
        case Kind::FocusLost:
        case Kind::FocusGained:
            break;
    }
    // Typed text may hold bytes that are not UTF-8: they are kept as replacement characters.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RecordingEndLine(long frames, std::string_view how) {
    Json j;
    // This key is what tells the end line from an input line, so no input may use a field called
    // "end".
    j["end"] = frames;
    j["how"] = std::string(how);
    return j.dump();
}

// Goes through three states: before the header, among the inputs, and after the end line. The
// first line with content must be the header, and only blank lines may follow the end line.
Recording ParseRecording(std::string_view text, const std::string& fileName) {
    Recording r;
    bool header = false, ended = false;
    long lastFrame = 0;
    int lineNo = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t eol = text.find('\n', at);
        // No newline closes this line. That alone is no error, as a complete end line may lack
        // one; it only changes the message if the JSON does not parse.
        const bool torn = eol == std::string_view::npos;
        if (torn) eol = text.size();
        const std::string_view line = text.substr(at, eol - at);
        // For an unclosed last line this is one past the end of the text, which ends the loop.
        at = eol + 1;
        ++lineNo;
        const std::string where = fileName + ":" + std::to_string(lineNo);
        // Blank lines are skipped after they are counted, so line numbers in errors match the
        // file. A carriage return counts as blank too, and the JSON parser skips one at the end of
        // a line.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (ended) throw RecordingError(where + ": a line after the end line");
        Json json;
        try {
            json = Json::parse(line);
        } catch (const Json::exception&) {
            throw RecordingError(where +
                                 (torn ? ": the last line is cut short (the file is truncated)"
                                       : ": the line is not one JSON object"));
        }
        if (!json.is_object()) throw RecordingError(where + ": the line is not one JSON object");
        if (!header) {
            ReadHeader(json, where, r);
            header = true;
        } else if (json.contains("end")) {
            const Fields f(json, where);
            // The run cannot end before its last input: with an input at frame 40, an end of 39 is
            // refused and 40 is accepted.
            r.frames = f.Integer("end", lastFrame, kMaxFrames);
            r.end = f.Text("how");
            if (r.end != "done" && r.end != "stopped" && r.end != "error") {
                f.Fail("\"how\" needs done, stopped or error, not \"" + r.end + "\"");
            }
            ended = true;
        } else {
            r.inputs.push_back(ReadInput(json, where, lastFrame));
            // Becomes the lower bound for the next input and for the end line.
            lastFrame = r.inputs.back().frame;
        }
    }
    if (!header) throw RecordingError(fileName + ": is empty, not a recording");
    if (!ended) {
        throw RecordingError(fileName + ":" + std::to_string(lineNo) +
                             ": the recording stops without its end line (truncated, or the "
                             "recorded run was killed)");
    }
    return r;
}

Recording LoadRecording(const std::filesystem::path& path) {
    std::error_code ec;
    // Some platforms let a stream open a directory and fail only on reading, which would look like
    // an empty recording. If the path cannot be examined, the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        throw RecordingError(path.string() + ": cannot open the recording: not a file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RecordingError(path.string() + ": cannot open the recording");
    std::ostringstream text;
    // An empty file copies nothing and leaves the text empty, which ParseRecording reports as not
    // a recording.
    text << file.rdbuf();
    return ParseRecording(text.str(), path.string());
}

// Names without a regular file behind them are left out of the result, while an empty file is kept
// with empty bytes, so the two cases stay distinct.
std::map<std::string, std::string> ReadDataFolder(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const std::string& name : names) {
        const std::filesystem::path path = folder / name;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;  // what the game cannot read either
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

void WriteDataFolder(const std::filesystem::path& folder,
                     const std::map<std::string, std::string>& files) {
    // A folder that already exists is fine; a failure throws std::filesystem::filesystem_error,
    // which is a std::runtime_error.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = folder / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out what is still buffered, and that can fail on a full disk, so the
        // stream is tested only afterwards.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + path.string());
        // As the game keeps its own files: for this user only.
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

}  // namespace app
