#include "engine/platform/AnalyticsClient.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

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

void Append(const std::filesystem::path& file, const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) {
        Log::Error("Analytics: cannot write " + file.string());
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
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
    return "start";
}

}  // namespace

void AnalyticsClient::SetEventsFile(std::optional<std::filesystem::path> file) {
    eventsFile_ = std::move(file);
}

void AnalyticsClient::Write(const std::string& jsonLine) {
    Append(ContentPaths::DataFolder() / "events.jsonl", jsonLine);
    if (*eventsFile_) Append(**eventsFile_, jsonLine);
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

void AnalyticsClient::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
    Json j = Stamped("analytics", "resource");
    j["flow"] = flow == ResourceFlow::Source ? "source" : "sink";
    j["currency"] = currency;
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
