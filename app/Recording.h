// A recorded run, as --record writes it and --replay reads it: JSON lines. The first line holds
// what the run started from (seed, frame time, screen, headless or not, the content's hash and
// the data folder's save file and preferences), each following line one input with the frame
// it came before, the last line the number of frames run and how the run ended:
//
//   {"recording":"brisko","version":1,"seed":7,"frameTime":0.016666666666666666,
//    "screen":[540,960],"headless":true,"content":{"hash":"...","files":{"scenes/First.json":"..."}},
//    "dataFolder":{"brisko.dat":"<base64>","prefs.json":"<base64>"}}
//   {"frame":12,"input":"touch-down","x":270.0,"y":200.0}
//   {"frame":40,"input":"click","path":"Canvas/Main/PlayButton"}
//   {"end":300,"how":"done"}
//
// Frame N's inputs reached the game after N frames had run, before frame N+1. The inputs are the
// script's verbs (touch-down, touch-move, touch-up, key-down, key-up, click, focus-lost,
// focus-gained), the window's typed "text" and "backspace", and two run settings that a window
// run changes as it goes: "frame-time" (the seconds frames are stepped with from then on) and
// "screen" (the interface's screen size from then on).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentHash.h"

namespace app {

struct RecordedInput {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Click,
        Text,
        Backspace,
        FocusLost,
        FocusGained,
        FrameTime,
        Screen
    };
    long frame = 0;
    Kind kind = Kind::TouchDown;
    float x = 0, y = 0;  // a touch's position; the screen's width and height
    float seconds = 0;   // a frame time
    std::string text;    // a key's name, a button's path, typed text
};

struct Recording {
    static constexpr int kVersion = 1;
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    int screenWidth = 540;
    int screenHeight = 960;
    bool headless = true;
    ContentHash content;
    std::map<std::string, std::string> dataFolder;  // file name -> its bytes at the start
    std::vector<RecordedInput> inputs;              // in the order they came
    long frames = 0;                                // frames run
    std::string end = "done";                       // "done", "stopped" (a signal) or "error"
};

// A recording that cannot be read or makes no sense: "FILE:LINE: what is wrong".
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a recording, each without its newline.
std::string RecordingHeaderLine(const Recording& recording);  // inputs and end are not in it
std::string RecordedInputLine(const RecordedInput& input);
std::string RecordingEndLine(long frames, std::string_view how);

// Parses and checks a whole recording; throws RecordingError naming `fileName` and the line.
Recording ParseRecording(std::string_view text, const std::string& fileName);
Recording LoadRecording(const std::filesystem::path& path);

// The files of a data folder that a run starts from: those of `names` that are there (the save
// file and the preferences; the game only writes its event log). A missing folder has none.
std::map<std::string, std::string> ReadDataFolder(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names);
// Writes them into `folder` (made when missing); throws std::runtime_error when it cannot.
void WriteDataFolder(const std::filesystem::path& folder,
                     const std::map<std::string, std::string>& files);

}  // namespace app
