// Sound bank parsing and validation.
#include "engine/audio/SoundBank.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioError.h"
#include "engine/core/JsonErrorText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Turns the JSON text of a sound bank into a SoundBank, or throws AudioError at the first problem
// found. Load reads the file and hands the text to Parse, which checks the top level, then the
// buses, then the events. That order matters: an event's bus is looked up among the buses already
// stored, and a bus's parent among those listed before it. The small helpers below each check one
// field and report through a Where, which carries the bank name and the entry being read.
constexpr std::string_view kBusPrefix = "bus:/";
constexpr std::string_view kEventPrefix = "event:/";

// Error context: "<bank>: events[3] (\"event:/SFX/Coin\")".
struct Where {
    // Held by reference, so the bank name must outlive the Where; Parse builds each one from its
    // own sourceName argument.
    const std::string& bank;
    std::string entry;

    // Never returns, which is why callers can test an iterator with a one-line if and dereference
    // it on the next line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw AudioError(bank + ": " + entry + ": " + what);
    }
};

// Makes a misspelled optional field such as "volme" an error; without this the field would be
// ignored and its default used. The object must already be known to be a JSON object.
void RejectUnknownKeys(const Json& object, const std::set<std::string>& known, const Where& where) {
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key)) where.Fail("unknown field \"" + key + "\"");
    }
}

std::string RequireString(const Json& object, const char* key, const Where& where) {
    const auto it = object.find(key);
    if (it == object.end()) where.Fail(std::string("missing field \"") + key + "\"");
    if (!it->is_string()) where.Fail(std::string("field \"") + key + "\" must be a string");
    return it->get<std::string>();
}

float OptionalNumber(const Json& object, const char* key, float fallback, float min, float max,
                     const Where& where) {
    // An absent field gives the fallback, which is not checked against the range; a field that is
    // present must be a number, so an explicit null is an error.
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    const auto fail = [&] {
        std::ostringstream s;
        s << "field \"" << key << "\" must be a number from " << min << " to " << max;
        where.Fail(s.str());
    };
    if (!it->is_number()) fail();
    // Compared as a double, before narrowing, so the range test sees the value as parsed. Both
    // limits are allowed: for a volume, 0 and 1 pass and 1.01 fails.
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < min || v > max) fail();
    return static_cast<float>(v);
}

bool OptionalBool(const Json& object, const char* key, bool fallback, const Where& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) where.Fail(std::string("field \"") + key + "\" must be true or false");
    return it->get<bool>();
}

// "bus:/A/B" -> "bus:/A"; "bus:/A" -> "bus:/". Checks the path's shape on the way.
std::string ParentBusPath(const std::string& path, const Where& where) {
    if (!path.starts_with(kBusPrefix)) where.Fail("bus path must start with \"bus:/\"");
    const std::string_view rest = std::string_view(path).substr(kBusPrefix.size());
    // Only the master bus has nothing after the prefix. The empty result is how Parse recognises
    // it.
    if (rest.empty()) return {};
    if (rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string_view::npos) {
        where.Fail("bus path has an empty segment");
    }
    // For "bus:/SFX/UI" the rest is "SFX/UI", the last slash is at 3 and the parent is "bus:/SFX".
    // For "bus:/SFX" there is no slash, so the parent is the master bus.
    const size_t slash = rest.rfind('/');
    return slash == std::string_view::npos
               ? std::string(kBusPrefix)
               : std::string(kBusPrefix) + std::string(rest.substr(0, slash));
}

// Sound files stay inside the bank's folder: a relative path without "..".
std::filesystem::path CheckedFile(const std::string& file, const Where& where) {
    const std::filesystem::path p(file);
    // Joining a rooted path to the base folder would replace the folder, wholly or in part. The
    // root name test also catches a Windows path like "C:coin.wav", which has a drive but is not
    // absolute.
    if (file.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        where.Fail("field \"file\" must be a path relative to the bank's folder");
    }
    // Compared segment by segment, so "a/../b.wav" is refused while a name that merely contains
    // dots, like "a..b.wav", passes.
    for (const auto& part : p) {
        if (part == "..") where.Fail("field \"file\" must not leave the bank's folder (\"..\")");
    }
    // The comparison is case-sensitive: "coin.WAV" is refused.
    if (p.extension() != ".wav") where.Fail("field \"file\" must name a .wav file");
    return p;
}

}  // namespace

SoundBank SoundBank::Parse(std::string_view text, const std::string& sourceName,
                           const std::filesystem::path& baseDir) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // This handler must come before the one for Json::exception, its base class, which would
        // otherwise catch parse errors too and lose the byte position passed here.
        throw AudioError(sourceName + ": invalid JSON at " + JsonErrorText(e.what(), text, e.byte));
    } catch (const Json::exception& e) {
        // A value the parser cannot hold, such as the number 1e999.
        throw AudioError(sourceName + ": invalid JSON at " + JsonErrorText(e.what(), text, 0));
    }
    const Where top{sourceName, "top level"};
    if (!root.is_object()) top.Fail("must be an object with \"buses\" and \"events\"");
    RejectUnknownKeys(root, {"buses", "events"}, top);

    SoundBank bank;
    bank.sourceName_ = sourceName;
    // The master bus goes in first, so it exists even when "buses" is absent, and FindBus finds it
    // as the parent of top-level buses.
    bank.buses_.push_back({std::string(kBusPrefix), "", 1.0f});

    if (const auto buses = root.find("buses"); buses != root.end()) {
        if (!buses->is_array()) top.Fail("\"buses\" must be an array");
        for (size_t i = 0; i < buses->size(); ++i) {
            const Json& entry = (*buses)[i];
            Where where{sourceName, "buses[" + std::to_string(i) + "]"};
            if (!entry.is_object()) where.Fail("must be an object");
            // The path is read before the other fields so that later errors can name it; an error
            // in the path itself shows only the index.
            const std::string path = RequireString(entry, "path", where);
            where.entry += " (\"" + path + "\")";
            RejectUnknownKeys(entry, {"path", "volume"}, where);
            const std::string parent = ParentBusPath(path, where);
            const float volume = OptionalNumber(entry, "volume", 1.0f, 0.0f, 1.0f, where);
            if (parent.empty()) {  // the master bus may be listed to set its volume
                bank.buses_.front().volume = volume;
                continue;
            }
            // Also keeps FindBus unambiguous, since it returns the first match.
            if (bank.FindBus(path)) where.Fail("bus listed twice");
            if (!bank.FindBus(parent)) {
                where.Fail("parent bus \"" + parent + "\" must be listed before it");
            }
            bank.buses_.push_back({path, parent, volume});
        }
    }

    const auto events = root.find("events");
    // Unlike "buses", this field is required, though an empty array is accepted.
    if (events == root.end()) top.Fail("missing field \"events\"");
    if (!events->is_array()) top.Fail("\"events\" must be an array");
    for (size_t i = 0; i < events->size(); ++i) {
        const Json& entry = (*events)[i];
        Where where{sourceName, "events[" + std::to_string(i) + "]"};
        if (!entry.is_object()) where.Fail("must be an object");
        EventDescription e;
        e.path = RequireString(entry, "path", where);
        where.entry += " (\"" + e.path + "\")";
        RejectUnknownKeys(entry,
                          {"path", "file", "bus", "volume", "pitch", "loop", "spatial",
                           "minDistance", "maxDistance"},
                          where);
        if (!e.path.starts_with(kEventPrefix) || e.path.size() == kEventPrefix.size()) {
            where.Fail("event path must start with \"event:/\" and name the event");
        }
        if (bank.FindEvent(e.path)) where.Fail("event listed twice");
        // The name is checked before it is joined to the folder. Whether the file exists is not
        // tested here.
        e.file = baseDir / CheckedFile(RequireString(entry, "file", where), where);
        e.bus = RequireString(entry, "bus", where);
        if (!bank.FindBus(e.bus)) where.Fail("unknown bus \"" + e.bus + "\"");
        e.volume = OptionalNumber(entry, "volume", 1.0f, 0.0f, 1.0f, where);
        e.pitch = OptionalNumber(entry, "pitch", 1.0f, 0.25f, 4.0f, where);
        e.loop = OptionalBool(entry, "loop", false, where);
        e.spatial = OptionalBool(entry, "spatial", false, where);
        e.minDistance = OptionalNumber(entry, "minDistance", 1.0f, 0.001f, 1e6f, where);
        e.maxDistance = OptionalNumber(entry, "maxDistance", 50.0f, 0.001f, 1e6f, where);
        // Checked after defaults are filled in, so giving one distance can fail against the
        // other's default: "minDistance" 60 alone meets the default maximum of 50 and is refused.
        if (e.maxDistance <= e.minDistance)
            where.Fail("\"maxDistance\" must be greater than \"minDistance\"");
        bank.events_.push_back(std::move(e));
    }
    return bank;
}

SoundBank SoundBank::Load(const std::filesystem::path& file) {
    // Binary mode keeps the text byte for byte as in the file, so error positions match it. An
    // empty file yields empty text, which Parse rejects as invalid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioError(file.string() + ": cannot open the sound bank");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), file.parent_path());
}

const EventDescription* SoundBank::FindEvent(std::string_view path) const {
    // A linear scan. The pointer refers into the bank's own vector, so it is valid only while that
    // bank lives and its events are not added to or moved.
    for (const EventDescription& e : events_) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

const BusDescription* SoundBank::FindBus(std::string_view path) const {
    for (const BusDescription& b : buses_) {
        if (b.path == path) return &b;
    }
    return nullptr;
}

}  // namespace engine
