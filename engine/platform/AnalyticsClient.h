// The analytics and attribution clients: every call becomes one JSON object on a line, written
// to the run's analytics log (AnalyticsLog, one of the engine's services): "events.jsonl" in the
// data folder and, when the run names one (--events FILE), that file too. Lines carry the frame and
// the game time, not the wall clock, so the same seed and the same script give the same event log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Statics.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

class AnalyticsClient {
public:
    static void Initialize();
    [[nodiscard]] static bool IsInitialized() { return *initialized_; }
    // iOS only: the tracking authorisation request; the desktop build answers "authorized".
    static void RequestTrackingAuthorization();

    static void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
    // The same with a score (a completed level's coins).
    static void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                 int score);
    static void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                              const std::string& itemType, const std::string& itemId);
    static void StartTimer(const std::string& key);
    static void StopTimer(const std::string& key);

    // Attribution: the configuration the game passes and the start of the client.
    struct AttributionConfig {
        std::string appToken;
        std::string environment = "production";
        bool allowSuppressLogLevel = true;
        std::string logLevel = "info";
        bool sendInBackground = true;
    };
    static void StartAttribution(const AttributionConfig& config);

    // Writes one event line (a JSON object text without the trailing newline) to the running
    // engine's analytics log.
    static void Write(const std::string& jsonLine);

private:
    static inline Static<bool> initialized_{false};
};

}  // namespace engine
