/*
 * Turns calls into JSON text: Stamped builds the common head, the caller adds its own fields, and
 * Write passes the dumped object to the log of the current engine. Nothing is kept between calls
 * except the initialized flag, and events are written whether or not Initialize has run. A timer
 * is just a start line and a stop line with the same key; no duration is computed here.
 */
#include "engine/platform/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsLog.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as inserted, so these come first and the caller's fields
// follow. Without a current engine, frame and time are left out rather than written as 0.
Json Stamped(const char* service, const char* call) {
    Json j;
    j["service"] = service;
    j["call"] = call;
    if (Engine::HasCurrent()) {
        j["frame"] = Engine::Current().time().frameCount;
        j["time"] = Engine::Current().time().time;
    }
    return j;
}

const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum, for example one made by a cast.
    return "start";
}

}  // namespace

// Needs a current engine: unlike Stamped, it does not ask HasCurrent() first.
void AnalyticsClient::Write(const std::string& jsonLine) {
    Engine& engine = Engine::Current();
    AnalyticsLog::Of(engine).Write(engine.config(), jsonLine);
}

void AnalyticsClient::Initialize() {
    initialized_ = true;
    Write(Stamped("analytics", "initialize").dump());
}

void AnalyticsClient::RequestTrackingAuthorization() {
    Json j = Stamped("analytics", "requestTrackingAuthorization");
    j["answer"] = "authorized";
    Write(j.dump());
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Json j = Stamped("analytics", "progression");
    j["status"] = StatusName(status);
    j["progression01"] = progression01;
    Write(j.dump());
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       int score) {
    Json j = Stamped("analytics", "progression");
    j["status"] = StatusName(status);
    j["progression01"] = progression01;
    // Present only in this overload: a score of 0 is written as 0, while the shorter overload
    // leaves the key out.
    j["score"] = score;
    Write(j.dump());
}

void AnalyticsClient::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
    Json j = Stamped("analytics", "resource");
    j["flow"] = flow == ResourceFlow::Source ? "source" : "sink";
    j["currency"] = currency;
    // The float is widened to a double before printing, so 0.1f appears as 0.10000000149011612.
    j["amount"] = amount;
    j["itemType"] = itemType;
    j["itemId"] = itemId;
    Write(j.dump());
}

void AnalyticsClient::StartTimer(const std::string& key) {
    Json j = Stamped("analytics", "startTimer");
    j["key"] = key;
    Write(j.dump());
}

void AnalyticsClient::StopTimer(const std::string& key) {
    Json j = Stamped("analytics", "stopTimer");
    j["key"] = key;
    Write(j.dump());
}

void AnalyticsClient::StartAttribution(const AttributionConfig& config) {
    Json j = Stamped("attribution", "start");
    j["appToken"] = config.appToken;
    j["environment"] = config.environment;
    j["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
    j["logLevel"] = config.logLevel;
    j["sendInBackground"] = config.sendInBackground;
    Write(j.dump());
}

}  // namespace engine
