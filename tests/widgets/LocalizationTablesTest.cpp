// Localization tables: fallback to English, placeholders, language selection and its event, and
// the errors for malformed files.
#include "engine/widgets/LocalizationTables.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/widgets/TextError.h"
#include "tests/support/ErrorCapture.h"

namespace engine {
namespace {

// Checks text lookup, placeholder filling, language selection and folder loading on small tables
// built in memory or written to a temporary folder. SmallTables adds English first and then a
// Spanish table that lacks one key, so English has index 0 and starts out selected, and the gap
// gives the fallback something to do. Log lines and event codes are gathered in vectors and
// compared whole, so an extra report fails the test just as an absent one does. The error tests
// compare the text of the TextError that ErrorOf hands back.
LocalizationTables SmallTables(std::vector<std::string>* log) {
    LocalizationTables tables;
    tables.AddLanguage({"en", "English", "f"}, R"({"play": "Play", "coins": "coins",
        "currency_obtained": "You got {0} {1}!"})",
                       "en.json");
    tables.AddLanguage({"es", "Español", "f"}, R"({"play": "Jugar", "coins": "monedas"})",
                       "es.json");
    // The logger keeps this raw pointer after the return, so the vector must outlive the tables;
    // the tests declare it before them. A null log leaves the logger unset.
    if (log) tables.SetLogger([log](const std::string& line) { log->push_back(line); });
    return tables;
}

TEST(LocalizationTables, FallsBackToEnglishAndReportsEachMissingKeyOnce) {
    std::vector<std::string> log;
    LocalizationTables tables = SmallTables(&log);
    ASSERT_TRUE(tables.SetSelectedLanguage("es"));
    EXPECT_EQ(tables.Get("play"), "Jugar");
    EXPECT_EQ(tables.Get("currency_obtained"), "You got {0} {1}!");
    // Repeated lookups return the same text but must add no log line: four lookups that miss leave
    // two entries below.
    EXPECT_EQ(tables.Get("currency_obtained"), "You got {0} {1}!");
    EXPECT_EQ(tables.Get("nowhere"), "nowhere");
    EXPECT_EQ(tables.Get("nowhere"), "nowhere");
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "Localization: \"currency_obtained\" is missing in es; using the English text",
                  "Localization: no text for \"nowhere\""}));
    EXPECT_EQ(tables.Get("play", "en"), "Play");
    // Has looks at the one table only, so a key that Get serves through the English fallback still
    // counts as absent in es.
    EXPECT_FALSE(tables.Has("currency_obtained", "es"));
}

TEST(LocalizationTables, FormatsNumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // Arguments are picked by number, so a translation may reorder or repeat them: the Korean text
    // puts argument 1 before argument 0. Doubled braces come out single. A placeholder that cannot
    // be filled stays as written: {2} with two arguments, an unclosed {0, an empty {}.
    const Case cases[] = {
        {"You got {0} {1}!", {"50", "coins"}, "You got 50 coins!"},
        {"{1} {0}개를 획득했어요!", {"50", "코인"}, "코인 50개를 획득했어요!"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{this}} {0}", {"x"}, "{this} x"},
        {"missing {2}", {"a", "b"}, "missing {2}"},
        {"broken {0 and {", {"a"}, "broken {0 and {"},
        {"{}", {"a"}, "{}"},
        {"<color=yellow>{0}</color>", {"9"}, "<color=yellow>9</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationTables::FormatText(c.format, c.args), c.expected) << c.format;

    LocalizationTables tables = SmallTables(nullptr);
    EXPECT_EQ(tables.Format("currency_obtained", {"50", tables.Get("coins")}), "You got 50 coins!");
}

TEST(LocalizationTables, SelectingALanguageRaisesTheChangedEvent) {
    std::vector<std::string> log;
    LocalizationTables tables = SmallTables(&log);
    std::vector<std::string> seen;
    const auto token = tables.SubscribeLanguageChanged(
        [&](const LanguageInfo& language) { seen.push_back(language.code); });
    EXPECT_EQ(tables.SelectedLanguage().code, "en");
    EXPECT_TRUE(tables.SetSelectedLanguage("es"));
    EXPECT_TRUE(tables.SetSelectedLanguage(1));  // same language: no event
    EXPECT_FALSE(tables.SetSelectedLanguage("fr"));
    // Two languages make 0 and 1 the valid indices. A bad index is refused without a log line,
    // while the unknown code "fr" is refused and logged.
    EXPECT_FALSE(tables.SetSelectedLanguage(7));
    EXPECT_EQ(tables.SelectedLanguage().code, "es");
    tables.UnsubscribeLanguageChanged(token);
    EXPECT_TRUE(tables.SetSelectedLanguage("en"));
    EXPECT_EQ(seen, std::vector<std::string>{"es"});
    EXPECT_EQ(log, std::vector<std::string>{"Localization: language \"fr\" is not supported"});
}

TEST(LocalizationTables, AHandlerMayUnsubscribeItselfWhileTheEventRuns) {
    LocalizationTables tables = SmallTables(nullptr);
    int calls = 0;
    // Declared before the subscription because the handler captures it by reference and reads it
    // when the event fires, after the assignment is done.
    std::uint64_t token = 0;
    token = tables.SubscribeLanguageChanged([&](const LanguageInfo&) {
        ++calls;
        tables.UnsubscribeLanguageChanged(token);
    });
    // The handler removes itself during this call, so raising the event must survive a change to
    // its own subscriber list. The next selection is again a real change but finds no handler.
    tables.SetSelectedLanguage("es");
    tables.SetSelectedLanguage("en");
    EXPECT_EQ(calls, 1);
}

std::string TableError(const std::string& json) {
    LocalizationTables tables;
    return testsupport::ErrorOf<TextError>([&] {
        tables.AddLanguage({"es", "Español", "f"}, json, "content/localization/es.json");
    });
}

TEST(LocalizationTables, MalformedTablesNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"{\"play\": \"Jugar\",\n \"shop\": }",
         "content/localization/es.json: bad JSON at line 2, column 10"},
        {"{\"play\": \"Jugar\",\n \"n\": 1e999}",
         "content/localization/es.json: bad JSON at line 2, column 7: the number 1e999 is too "
         "large"},
        {R"({"play": 3})", "content/localization/es.json: key \"play\": the text must be a string"},
        {R"({"play": "a", "play": "b"})",
         "content/localization/es.json: key \"play\" appears more than once"},
        {R"(["play"])", "content/localization/es.json: expected an object"},
        {R"({"": "x"})", "content/localization/es.json: a key is empty"},
    };
    for (const Case& c : cases) {
        const std::string error = TableError(c.json);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << error;
    }
}

class LocalizationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("brisko_loc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Write("en.json", R"({"play": "Play"})");
        Write("es.json", R"({"play": "Jugar"})");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it. Opening truncates, which lets a test rewrite languages.json for each
        // case.
        std::ofstream(folder_ / name) << text;
    }
    std::string LoadError() {
        return testsupport::ErrorOf<TextError>([&] { LocalizationTables::LoadFolder(folder_); });
    }
    std::filesystem::path folder_;
};

TEST_F(LocalizationFolder, LoadsTheListedLanguagesInOrder) {
    Write("languages.json", R"({"languages": [
        {"code": "es", "name": "Español", "font": "face"},
        {"code": "en", "name": "English", "font": "face"}]})");
    const LocalizationTables tables = LocalizationTables::LoadFolder(folder_);
    ASSERT_EQ(tables.SupportedLanguages().size(), 2u);
    EXPECT_EQ(tables.SupportedLanguages()[0].displayName, "Español");
    // The list order sets the indices and the starting language: es comes first here, although en
    // is the fallback.
    EXPECT_EQ(tables.SelectedIndex(), 0);
    EXPECT_EQ(tables.Get("play"), "Jugar");
}

TEST_F(LocalizationFolder, RejectsBadLanguageLists) {
    const std::string list = (folder_ / "languages.json").string();
    struct Case {
        const char* json;
        std::string expected;
    };
    // The ko case also lacks "en", yet the unreadable ko.json is what gets reported, so table
    // files are read before the list is checked for English. The es case reaches that check
    // because SetUp wrote es.json. A code becomes part of a file name, and the dots and slash in
    // "../en" are refused.
    const Case cases[] = {
        {R"({"languages": []})", list + ": \"languages\" is empty"},
        {R"({"languages": [{"code": "es", "name": "Español", "font": "f"}]})",
         list + ": the list must include \"en\", the fallback for missing texts"},
        {R"({"languages": [{"code": "../en", "name": "x", "font": "f"}]})",
         list + ": languages[0]: \"code\" must be lower-case letters, digits, '_' or '-'"},
        {R"({"languages": [{"code": "en", "font": "f"}]})",
         list + ": languages[0]: \"name\" must be a non-empty string"},
        {R"({"languages": [{"code": "en", "name": "E", "font": "f"},
                           {"code": "en", "name": "E", "font": "f"}]})",
         list + ": languages[1]: language \"en\" is listed twice"},
        {R"({"languages": [{"code": "ko", "name": "한국어", "font": "f"}]})",
         (folder_ / "ko.json").string() + ": cannot read the file"},
    };
    for (const Case& c : cases) {
        Write("languages.json", c.json);
        EXPECT_EQ(LoadError(), c.expected);
    }
}

}  // namespace
}  // namespace engine
