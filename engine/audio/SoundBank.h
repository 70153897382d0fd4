// The sound bank asset (content/audio/soundbank.json): the mixing buses and the events the game
// plays by path. Parsing validates everything once, so that a typo in the bank fails at load
// with the file and the entry named, never later in the middle of a level.
//
// Format:
//   {
//     "buses":  [ { "path": "bus:/SFX", "volume": 1.0 }, ... ],
//     "events": [ { "path": "event:/SFX/Coin", "file": "coin.wav", "bus": "bus:/SFX",
//                   "volume": 0.8, "pitch": 1.0, "loop": false,
//                   "spatial": true, "minDistance": 10, "maxDistance": 70 }, ... ]
//   }
// The master bus "bus:/" always exists; a bus's parent is its path minus the last segment and
// must be listed before it. Event "file" is relative to the bank's folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BusDescription {
    std::string path;     // "bus:/" or "bus:/Name[/Name...]"
    std::string parent;   // empty for the master bus
    float volume = 1.0f;  // initial linear volume, >= 0
};

struct EventDescription {
    std::string path;            // "event:/..."; empty for a clip played without an event
    std::filesystem::path file;  // resolved sound file (bank folder / "file")
    std::string bus = "bus:/";   // bus the event routes through
    float volume = 1.0f;         // linear, 0..1
    float pitch = 1.0f;          // playback rate factor, 0.25..4
    bool loop = false;           // plays until stopped
    bool spatial = false;        // attenuated and panned from the listener; else 2D
    float minDistance = 1.0f;    // world units: full volume up to here, > 0
    float maxDistance = 50.0f;   // world units: silent from here on, > minDistance
};

class SoundBank {
public:
    // Parses bank text. `sourceName` names the bank in error messages; event files are resolved
    // against `baseDir`. Throws AudioError for invalid JSON or any invalid entry.
    static SoundBank Parse(std::string_view text, const std::string& sourceName,
                           const std::filesystem::path& baseDir);
    // Reads and parses a bank file; its folder is the base of the event files.
    static SoundBank Load(const std::filesystem::path& file);

    [[nodiscard]] const std::string& SourceName() const { return sourceName_; }
    [[nodiscard]] const std::vector<BusDescription>& Buses() const {
        return buses_;
    }  // master first
    [[nodiscard]] const std::vector<EventDescription>& Events() const { return events_; }
    // The event with this path, or null.
    [[nodiscard]] const EventDescription* FindEvent(std::string_view path) const;
    [[nodiscard]] const BusDescription* FindBus(std::string_view path) const;

private:
    std::string sourceName_;
    std::vector<BusDescription> buses_;
    std::vector<EventDescription> events_;
};

}  // namespace engine
