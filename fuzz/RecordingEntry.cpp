// The recording parser's fuzz entry (declared in LoaderEntries.h): a recording handed to
// --replay is outside input, so every byte string parses or fails with a RecordingError.
#include <stdexcept>
#include <string>

#include "app/Recording.h"
#include "fuzz/LoaderEntries.h"

namespace fuzzing {

std::string CheckRecordingInput(const uint8_t* data, size_t size) {
    try {
        (void)app::ParseRecording(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "r.rec");
    } catch (const app::RecordingError& e) {
        if (std::string(e.what()).empty()) return "recording: an error without a message";
    } catch (const std::exception& e) {
        return std::string("recording: unexpected exception: ") + e.what();
    }
    return {};
}

}  // namespace fuzzing
