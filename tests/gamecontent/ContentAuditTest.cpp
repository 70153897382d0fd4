// The content check: the shipped content passes with one summary line, and each kind of fault in
// a broken copy is one line naming its file, object, component and field.
#include "app/ContentAudit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the content audit on a content folder and checks both things it hands back: the list of
// problems and the summary. The shipped folder is audited where it is. The fault test copies it to
// a temporary folder and edits the copy as plain text before auditing, so the shipped files stay
// as they are. Each audit sets up the game in an engine of its own.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first `from` in `file` with `to`.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const auto at = text.find(from);
    // A fatal assertion leaves only this helper, not the test that called it; the file is then
    // left unedited.
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the audit reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The game must be set up before the audit runs, and the engine lives until the result has been
// returned.
app::ContentAudit Audit(const fs::path& content, const fs::path& data) {
    engine::Engine engine;
    const testsupport::QuietConsole quiet;
    app::SetUpGame(engine, content, data);
    return app::AuditContent();
}

TEST(ContentAudit, TheShippedContentPassesWithOneSummaryLine) {
    TempFolder data;
    const app::ContentAudit audit = Audit(BRISKO_CONTENT_DIR, data.Path());
    for (const std::string& problem : audit.problems) ADD_FAILURE() << problem;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(audit.summary.rfind("content ok: ", 0), 0u) << audit.summary;
    EXPECT_NE(audit.summary.find(" localized texts in 4 languages"), std::string::npos);
}

TEST(ContentAudit, EachFaultIsNamedByFileObjectAndField) {
    TempFolder folder;
    const fs::path content = folder / "content";
    fs::copy(BRISKO_CONTENT_DIR, content, fs::copy_options::recursive);
    Replace(content / "scenes/Interface.json", "\"key\": \"tap_to_play\"",
            "\"key\": \"tap_to_nowhere\"");
    Replace(content / "prefabs/pickups/SpeedPowerUp.json", "\"event:/SFX/PowerUp\"",
            "\"event:/SFX/Nope\"");
    fs::create_directories(folder / "data");
    const app::ContentAudit audit = Audit(content, folder / "data");

    // These are fragments, not whole lines, so the objects' names are not pinned here.
    const std::string expected[] = {
        "content/scenes/Interface.json: object \"",
        "\": component \"LocalizedText\": field \"key\": \"tap_to_nowhere\" is missing from the en "
        "localization table",
        "\": component \"LocalizedText\": field \"key\": \"tap_to_nowhere\" is missing from the ko "
        "localization table",
        "content/prefabs/pickups/SpeedPowerUp.json: object \"",
        "field \"eventPath\": \"event:/SFX/Nope\" is not in the sound bank",
    };
    std::string all;
    for (const std::string& problem : audit.problems) all += problem + "\n";
    for (const std::string& part : expected)
        EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
    // The exact count catches extra reports that the fragment search would let through.
    EXPECT_EQ(audit.problems.size(), 5u) << all;  // four tables and one sound
    EXPECT_TRUE(audit.summary.empty());
}

}  // namespace
