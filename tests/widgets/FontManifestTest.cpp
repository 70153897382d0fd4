// Font manifest: reading faces, per-language choices, effects and styles, and its errors.
#include "engine/widgets/FontManifest.h"

#include <gtest/gtest.h>

#include "engine/widgets/TextError.h"
#include "tests/support/ErrorCapture.h"

namespace engine {
namespace {

// Parses manifests held in strings and checks the values or the error that come back. This valid
// manifest serves both tests: one reads its entries, the other copies it and makes a single
// replacement per case, so each error has one cause. Its exact spacing and line breaks matter,
// because the replacements are found by literal search and two expected messages name a line and
// column.
constexpr const char* kValid = R"({
  "faces": { "main": { "file": "fonts/main.ttc", "index": 1 } },
  "languages": { "en": { "body": { "face": "main" }, "title": { "face": "main", "bold": true } } },
  "effects": { "outline": { "outline_color": "#102030", "outline_width": 3 },
               "shadow": { "shadow_color": "#00000080", "shadow_offset": [2, -3] } },
  "styles": { "title": { "type": "title", "size": 96, "color": "#FF8000", "effect": "outline" } }
})";

TEST(FontManifest, ReadsFacesChoicesEffectsAndStyles) {
    const FontManifest m = FontManifest::Parse(kValid, "fonts.json", "/content");
    EXPECT_EQ(m.Face("main").file, std::filesystem::path("/content/fonts/main.ttc"));
    EXPECT_EQ(m.Face("main").index, 1);
    ASSERT_NE(m.Find("en", "title"), nullptr);
    EXPECT_TRUE(m.Find("en", "title")->bold);
    EXPECT_FALSE(m.Find("en", "body")->bold);
    // Find answers null for a missing text type and for a missing language, while Style, at the
    // end of this test, throws for a missing name.
    EXPECT_EQ(m.Find("en", "counter"), nullptr);
    EXPECT_EQ(m.Find("fr", "body"), nullptr);
    const TextStyleDefinition& title = m.Style("title");
    EXPECT_EQ(title.size, 96);
    // The green pair 80 is hexadecimal for 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(title.color.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m.Effects().at("outline").outlineWidth, 3);
    EXPECT_EQ(m.Effects().at("shadow").shadowOffset, Vector2(2, -3));
    EXPECT_NEAR(m.Effects().at("shadow").shadowColor.a, 128 / 255.0f, 1e-6);
    EXPECT_THROW((void)m.Style("missing"), TextError);
}

TEST(FontManifest, ErrorsNameTheFileAndTheEntry) {
    struct Case {
        std::string from, to;  // replace in the valid manifest
        std::string expected;
    };
    const Case cases[] = {
        {R"("face": "main" })", R"("face": "other" })",
         "fonts.json: languages.en.body: unknown face \"other\""},
        {R"("type": "title")", R"("type": "counter")",
         "fonts.json: styles.title: language \"en\" has no \"counter\" face"},
        {R"("effect": "outline")", R"("effect": "glow")",
         "fonts.json: styles.title: unknown effect \"glow\""},
        {R"("color": "#FF8000")", R"("color": "orange")",
         "fonts.json: styles.title: \"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"("size": 96)", R"("size": 0)", "fonts.json: styles.title: \"size\" must be positive"},
        {R"("file": "fonts/main.ttc", )", "", "fonts.json: faces.main: missing \"file\""},
        {R"([2, -3])", R"([2])", "fonts.json: effects.shadow: \"shadow_offset\" must be [x, y]"},
        // An index past the int range has no int value to take.
        {R"("index": 1 )", R"("index": 1e99 )", "fonts.json: faces.main: \"index\" is too large"},
        {R"("index": 1 )", R"("index": -2 )",
         "fonts.json: faces.main: \"index\" must not be negative"},
        {R"("size": 96)", R"("size": -1e400)",
         "fonts.json: bad JSON at line 6, column 51: the number -1e400 is too large"},
        {R"("size": 96)", R"("size": 1e999)",
         "fonts.json: bad JSON at line 6, column 51: the number 1e999 is too large"},
    };
    for (const Case& c : cases) {
        std::string text = kValid;
        const auto at = text.find(c.from);
        // Stops if the valid manifest no longer contains the fragment, since there would be no
        // position to replace at.
        ASSERT_NE(at, std::string::npos) << c.from;
        // Only the first match is replaced, so the "face" case alters the body entry and its
        // message names languages.en.body.
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(testsupport::ErrorOf<TextError>(
                      [&] { (void)FontManifest::Parse(text, "fonts.json", "/content"); }),
                  c.expected)
            << c.to;
    }
}

}  // namespace
}  // namespace engine
