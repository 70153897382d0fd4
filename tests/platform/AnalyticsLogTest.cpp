// The analytics event log as the disk treats it: whole lines only, a torn last line cut when the
// log is opened, and a failing file reported once without stopping the game.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AnalyticsLog.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AnalyticsClient;

class AnalyticsLog : public ::testing::Test {
protected:
    void SetUp() override { engine_.config().dataFolder = folder_.Path(); }

    std::vector<std::string> Lines(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(text, line)) lines.push_back(line);
        // getline also returns a last line that lacks its newline, so a torn end has to be checked
        // on the raw text. A missing file gives no lines and passes.
        EXPECT_TRUE(text.str().empty() || text.str().back() == '\n') << "torn: " << text.str();
        return lines;
    }

    engine::Engine engine_;
    TempFolder folder_;
};

TEST_F(AnalyticsLog, ATornLastLineIsCutWhenTheLogIsOpened) {
    const std::string cases[] = {"{\"call\":\"a\"}\n{\"service\":\"analy", "{\"serv"};
    for (const std::string& before : cases) {
        SCOPED_TRACE(before);
        std::ofstream(folder_ / "events.jsonl", std::ios::binary | std::ios::trunc) << before;
        // A new run's log: it has not looked at the file yet.
        engine_.services().Remove<engine::AnalyticsLog>();
        AnalyticsClient::StartTimer("one");
        AnalyticsClient::StopTimer("one");
        const auto lines = Lines(folder_ / "events.jsonl");
        ASSERT_EQ(lines.size(), before.find('\n') == std::string::npos ? 2u : 3u);
        for (const std::string& line : lines) {
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        }
        EXPECT_NE(lines.back().find("stopTimer"), std::string::npos);
    }
}

TEST_F(AnalyticsLog, AFailingFileIsReportedOnceAndTheGameGoesOn) {
    std::ofstream(folder_ / "a-file") << "x";
    const std::filesystem::path cases[] = {"/dev/full", folder_ / "a-file" / "events.jsonl"};
    for (const auto& file : cases) {
        SCOPED_TRACE(file);
        std::filesystem::remove(folder_ / "events.jsonl");
        // A new run's log: it has not looked at the file yet.
        engine_.services().Remove<engine::AnalyticsLog>();
        engine_.config().eventsFile = file;
        engine::LogCapture log;
        for (int i = 0; i < 3; ++i) AnalyticsClient::StartTimer("t" + std::to_string(i));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Analytics: cannot write " + file.string()),
                  std::string::npos)
            << log.Lines()[0];
        // The data folder's copy is complete all the same.
        EXPECT_EQ(Lines(folder_ / "events.jsonl").size(), 3u);
    }
}

}  // namespace
