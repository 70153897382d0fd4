// Sound bank parsing: defaults, bus nesting, and errors that name the file and the entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioError.h"
#include "engine/audio/SoundBank.h"
#include "tests/support/ErrorCapture.h"

namespace {

using engine::AudioError;
using engine::SoundBank;
using testing::HasSubstr;

// Feeds bank JSON as text to SoundBank::Parse and checks either the buses and events that come out
// or the message of the AudioError. Parse takes the text, the name to print in errors and the
// folder that event files are joined to, so no test here needs a file on disk. The two rejection
// tests are tables: a new rule needs only a new row, and a row matches a fragment of the message,
// not the whole of it.
TEST(SoundBank, ParsesBusesAndEventsWithDefaults) {
    const SoundBank bank = SoundBank::Parse(R"({
      "buses": [{"path": "bus:/", "volume": 0.9}, {"path": "bus:/SFX"}, {"path": "bus:/SFX/UI", "volume": 0.5}],
      "events": [
        {"path": "event:/UI/Click", "file": "ui/click.wav", "bus": "bus:/SFX/UI"},
        {"path": "event:/SFX/Boom", "file": "boom.wav", "bus": "bus:/SFX", "volume": 0.25,
         "pitch": 1.5, "loop": true, "spatial": true, "minDistance": 2, "maxDistance": 9}
      ]})",
                                            "bank.json", "/content/audio");

    ASSERT_EQ(bank.Buses().size(), 3u);
    EXPECT_EQ(bank.Buses()[0].path, "bus:/");
    EXPECT_FLOAT_EQ(bank.Buses()[0].volume, 0.9f);
    // A bus's parent is its path without the last segment: bus:/SFX/UI gives bus:/SFX, and
    // bus:/SFX gives the root, bus:/. The other banks in these tests leave the root out of the
    // list, which is allowed, while a nested bus needs its parent listed first.
    EXPECT_EQ(bank.Buses()[1].parent, "bus:/");
    EXPECT_EQ(bank.Buses()[2].parent, "bus:/SFX");
    EXPECT_FLOAT_EQ(bank.Buses()[2].volume, 0.5f);

    const engine::EventDescription* click = bank.FindEvent("event:/UI/Click");
    ASSERT_NE(click, nullptr);
    // The event's relative file is joined to the folder given as Parse's third argument, here
    // /content/audio.
    EXPECT_EQ(click->file, std::filesystem::path("/content/audio/ui/click.wav"));
    // Click gives only path, file and bus, so these four values are the defaults. Boom sets the
    // same four to something else, which shows that the fields are read and not just defaulted.
    EXPECT_FLOAT_EQ(click->volume, 1.0f);
    EXPECT_FLOAT_EQ(click->pitch, 1.0f);
    EXPECT_FALSE(click->loop);
    EXPECT_FALSE(click->spatial);

    const engine::EventDescription* boom = bank.FindEvent("event:/SFX/Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->volume, 0.25f);
    EXPECT_FLOAT_EQ(boom->pitch, 1.5f);
    EXPECT_TRUE(boom->loop);
    EXPECT_TRUE(boom->spatial);
    EXPECT_FLOAT_EQ(boom->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(boom->maxDistance, 9.0f);
    // An unknown event is a null result, not an error, so callers have to check the pointer.
    EXPECT_EQ(bank.FindEvent("event:/Nope"), nullptr);
}

struct BadBank {
    const char* name;
    const char* events;  // the "events" array (buses are bus:/SFX and bus:/SFX/UI)
    // A fragment of the message. A row that starts it with events[0] also fixes the entry's index,
    // and the quoted path that follows it once the path is known.
    const char* expected;
};

TEST(SoundBank, RejectsBadEventsNamingFileAndEntry) {
    // Stands in for the token OK in a row, which keeps the row about duplicates short.
    const char* ok = R"({"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX"})";
    const BadBank cases[] = {
        {"missing path", R"([{"file": "a.wav", "bus": "bus:/SFX"}])",
         "events[0]: missing field \"path\""},
        {"path prefix", R"([{"path": "sfx/A", "file": "a.wav", "bus": "bus:/SFX"}])",
         "events[0] (\"sfx/A\"): event path must start with \"event:/\""},
        {"bare prefix", R"([{"path": "event:/", "file": "a.wav", "bus": "bus:/SFX"}])",
         "event path"},
        {"listed twice", R"([OK, OK])", "events[1] (\"event:/A\"): event listed twice"},
        {"missing file", R"([{"path": "event:/A", "bus": "bus:/SFX"}])",
         "events[0] (\"event:/A\"): missing field \"file\""},
        {"absolute file", R"([{"path": "event:/A", "file": "/etc/a.wav", "bus": "bus:/SFX"}])",
         "must be a path relative to the bank's folder"},
        {"escaping file", R"([{"path": "event:/A", "file": "../a.wav", "bus": "bus:/SFX"}])",
         "must not leave the bank's folder"},
        {"not a wav", R"([{"path": "event:/A", "file": "a.mp3", "bus": "bus:/SFX"}])",
         "must name a .wav file"},
        {"unknown bus", R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/Voice"}])",
         "events[0] (\"event:/A\"): unknown bus \"bus:/Voice\""},
        {"volume range",
         R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "volume": 1.5}])",
         "field \"volume\" must be a number from 0 to 1"},
        {"volume type",
         R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "volume": "loud"}])",
         "field \"volume\" must be a number"},
        {"pitch zero", R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "pitch": 0}])",
         "field \"pitch\" must be a number from 0.25 to 4"},
        {"loop type", R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "loop": 1}])",
         "field \"loop\" must be true or false"},
        {"distances",
         R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "minDistance": 5, "maxDistance": 5}])",
         "\"maxDistance\" must be greater than \"minDistance\""},
        {"typo", R"([{"path": "event:/A", "file": "a.wav", "bus": "bus:/SFX", "voulme": 1}])",
         "events[0] (\"event:/A\"): unknown field \"voulme\""},
        {"not an object", R"([42])", "events[0]: must be an object"},
    };
    for (const BadBank& c : cases) {
        std::string events = c.events;
        // Each search starts again at the beginning, so the loop ends only because the replacement
        // text does not itself contain OK. The row [OK, OK] becomes two copies of event:/A, and
        // the error then blames the second, events[1].
        for (size_t at; (at = events.find("OK")) != std::string::npos;) events.replace(at, 2, ok);
        // Both buses are valid, so what is wrong in a row lies in its events alone, and bus:/Voice
        // is unknown because it is missing from this list.
        const std::string text =
            R"({"buses": [{"path": "bus:/SFX"}, {"path": "bus:/SFX/UI"}], "events": )" + events +
            "}";
        const std::string error = testsupport::ErrorOf<AudioError>(
            [&] { (void)SoundBank::Parse(text, "content/audio/bank.json", "/base"); });
        // The second argument of Parse must lead the message exactly as given, folders included.
        // The base folder /base plays no part in it.
        EXPECT_THAT(error, HasSubstr("content/audio/bank.json: ")) << c.name;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.name;
    }
}

TEST(SoundBank, RejectsBadBusesAndDocuments) {
    // These rows hold whole documents, because their errors lie in the JSON itself, the top level
    // or the buses, which the table of events above cannot express.
    const struct {
        const char* name;
        const char* text;
        // Line and column count from 1 and point at the first character of the number. In "number
        // overflow" the second line opens with a space, so "volume" fills columns 2 to 9, the
        // colon is 10, a space is 11 and 1e999 starts at 12. That row is an ordinary string
        // literal because its \n has to be a real line break, which a raw string would not give.
        const char* expected;
    } cases[] = {
        {"invalid json", R"({"events": [)", "bank.json: invalid JSON"},
        {"number overflow", "{\"buses\": [{\"path\": \"bus:/SFX\",\n \"volume\": 1e999}]}",
         "bank.json: invalid JSON at line 2, column 12: the number 1e999 is too large"},
        {"negative overflow", R"({"events": [{"volume": -1e400}]})",
         "bank.json: invalid JSON at line 1, column 24: the number -1e400 is too large"},
        {"not an object", R"([])", "bank.json: top level: must be an object"},
        {"unknown key", R"({"events": [], "sounds": []})", "top level: unknown field \"sounds\""},
        {"no events", R"({"buses": []})", "top level: missing field \"events\""},
        {"bus prefix", R"({"buses": [{"path": "Music"}], "events": []})",
         "buses[0] (\"Music\"): bus path must start with \"bus:/\""},
        {"empty segment", R"({"buses": [{"path": "bus:/SFX/"}], "events": []})",
         "buses[0] (\"bus:/SFX/\"): bus path has an empty segment"},
        {"parent order",
         R"({"buses": [{"path": "bus:/SFX/UI"}, {"path": "bus:/SFX"}], "events": []})",
         "buses[0] (\"bus:/SFX/UI\"): parent bus \"bus:/SFX\" must be listed before it"},
        {"bus twice", R"({"buses": [{"path": "bus:/SFX"}, {"path": "bus:/SFX"}], "events": []})",
         "buses[1] (\"bus:/SFX\"): bus listed twice"},
        {"bus volume", R"({"buses": [{"path": "bus:/SFX", "volume": -1}], "events": []})",
         "buses[0] (\"bus:/SFX\"): field \"volume\" must be a number from 0 to 1"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(testsupport::ErrorOf<AudioError>(
                        [&] { (void)SoundBank::Parse(c.text, "bank.json", "/base"); }),
                    HasSubstr(c.expected))
            << c.name;
    }
}

// Load opens the file itself, so the name in its error is the path it was given, whereas Parse is
// told the name by its caller.
TEST(SoundBank, LoadNamesAMissingFile) {
    EXPECT_THAT(testsupport::ErrorOf<AudioError>(
                    [] { (void)SoundBank::Load("/nonexistent/soundbank.json"); }),
                HasSubstr("/nonexistent/soundbank.json: cannot open the sound bank"));
}

}  // namespace
