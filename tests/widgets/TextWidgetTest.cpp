// Text widgets, localized texts and input fields: glyphs drawn in screen pixels at the canvas
// scale, effects under the glyphs, language switches re-setting localized texts (with the game's
// hook run first), English fallback, and typed text in the four languages.
#include "engine/widgets/InputField.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiFonts.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using engine::Vector2;

// Checks widgets from the outside: each test builds objects under the fixture's canvas, drives
// them and reads back draw items, strings or events. Screen size, language, hook and typed text go
// in through static calls rather than through a widget, so one call can reach several widgets, or
// whichever field has focus. The tables built here serve the localization test, which installs
// them before it creates a localized text. Spanish and Korean leave out only_en, which makes the
// English fallback reachable.
engine::LocalizationTables SmallTables() {
    engine::LocalizationTables t;
    t.AddLanguage({"en", "English", "wqy_microhei"},
                  R"({"play": "Play", "got": "You got {0} {1}!", "only_en": "Only"})", "en");
    t.AddLanguage({"es", "Español", "wqy_microhei"}, R"({"play": "Jugar", "got": "¡{0} {1}!"})",
                  "es");
    t.AddLanguage({"ko", "한국어", "wqy_microhei"}, R"({"play": "플레이", "got": "{0} {1}!"})",
                  "ko");
    return t;
}

TEST_F(WidgetTest, TextGlyphsScaleWithTheCanvasAndEffectsDrawUnderneath) {
    auto& label = Rect("Label", {0, 0}, {600, 200});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetText("Win");
    text.SetFontSize(80);
    engine::UiDrawList full;
    text.Populate(full, 1);
    // One draw item per letter of "Win".
    ASSERT_EQ(full.items.size(), 3u);
    EXPECT_EQ(full.atlas, &engine::UiFonts::Atlas());

    // Half the fixture's 1080 x 1920 on both axes, so the expected scale is one half whichever
    // axis the canvas follows.
    engine::Canvas::SetScreenSize({540, 960});
    engine::UiDrawList half;
    text.Populate(half, 1);
    ASSERT_EQ(half.items.size(), 3u);
    const float fullHeight = full.items[0].max.y - full.items[0].min.y;
    const float halfHeight = half.items[0].max.y - half.items[0].min.y;
    EXPECT_NEAR(halfHeight, fullHeight / 2, 2.0f);

    text.material = "luckiest_outline";  // four outline copies, then the glyphs
    engine::UiDrawList outlined;
    text.Populate(outlined, 0.5f);
    // Three glyphs times five layers: 3 x 4 outline copies + 3 glyphs = 15. Later items draw on
    // top, so item 14 is a glyph in the text's own white and item 0 an outline copy.
    ASSERT_EQ(outlined.items.size(), 15u);
    EXPECT_EQ(outlined.items[14].color, engine::Color::White());
    EXPECT_NE(outlined.items[0].color, engine::Color::White());
    // The opacity given to Populate must reach the outline copies too, or they would stay solid
    // while the text fades.
    EXPECT_FLOAT_EQ(outlined.items[0].opacity, 0.5f);
}

TEST_F(WidgetTest, LocalizedTextFollowsTheLanguageAndRunsTheHookFirst) {
    engine::Localization::SetTables(SmallTables());
    engine::LogCapture log;
    std::vector<std::string> hookSaw;
    // Records the text as it stands when the hook runs; an old string here proves that the new one
    // was not yet written.
    engine::LocalizedText::SetTextSetHook([&](engine::LocalizedText& l, engine::Text& t) {
        hookSaw.push_back(l.key + ":" + t.text());
    });
    auto& label = Rect("Label", {0, 0}, {600, 200});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    auto& localized = label.gameObject().AddComponent<engine::LocalizedText>();
    localized.SetKey("play");
    EXPECT_EQ(text.text(), "Play");

    auto& countObject = Rect("Count", {0, 0}, {600, 200});
    auto& count = countObject.gameObject().AddComponent<engine::Text>();
    auto& countLocalized = countObject.gameObject().AddComponent<engine::LocalizedText>();
    // Assigned directly instead of through SetKey, so the refresh expected below has to come from
    // SetArguments.
    countLocalized.key = "got";
    countLocalized.SetArguments({"5", "coins"});
    EXPECT_EQ(count.text(), "You got 5 coins!");

    auto& fixedObject = Rect("Fixed", {0, 0}, {600, 200});
    auto& fixed = fixedObject.gameObject().AddComponent<engine::Text>();
    fixed.SetText("Nick");
    auto& fixedLocalized = fixedObject.gameObject().AddComponent<engine::LocalizedText>();
    // Must be off before SetKey, which would otherwise replace "Nick".
    fixedLocalized.changeText = false;
    fixedLocalized.SetKey("play");

    // Drops the entries made during setup, leaving only those of the language switch.
    hookSaw.clear();
    ASSERT_TRUE(engine::Localization::SetSelectedLanguage("ko"));
    EXPECT_EQ(text.text(), "플레이");
    EXPECT_EQ(count.text(), "5 coins!");
    EXPECT_EQ(fixed.text(), "Nick");
    // Each entry pairs a key with the text from before the switch, in the order the widgets were
    // created. "play:Nick" shows that the hook runs even where changeText is off.
    EXPECT_EQ(hookSaw,
              (std::vector<std::string>{"play:Play", "got:You got 5 coins!", "play:Nick"}));

    // A key the language lacks falls back to English, reported once.
    localized.SetKey("only_en");
    // Looks the missing key up a second time, so a count of one proves that repeats are not logged
    // again.
    localized.RefreshString();
    EXPECT_EQ(text.text(), "Only");
    int reports = 0;
    for (const auto& line : log.Lines()) reports += line.find("only_en") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // A disabled text stops following.
    localized.SetEnabled(false);
    engine::Localization::SetSelectedLanguage("es");
    EXPECT_EQ(text.text(), "Only");
    EXPECT_EQ(count.text(), "¡5 coins!");
    // An unknown code is refused and leaves the previous choice, es, in place.
    EXPECT_FALSE(engine::Localization::SetSelectedLanguage("fr"));
    EXPECT_EQ(engine::Localization::SelectedLanguage().code, "es");
}

TEST_F(WidgetTest, InputFieldTakesTypedTextInEveryLanguage) {
    auto& field = Rect("Name", {0, 0}, {600, 100});
    auto& shown = Rect("Text", field.transform(), {0, 0}, {600, 100});
    auto& text = shown.gameObject().AddComponent<engine::Text>();
    auto& hint = Rect("Placeholder", field.transform(), {0, 0}, {600, 100});
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    input.textComponent = &text;
    input.placeholder = &hint.gameObject();
    input.characterLimit = 8;
    std::vector<std::string> changes;
    input.onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
    std::vector<std::string> ends;
    input.onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

    // Both subscriptions already exist, so text accepted here by mistake would show up as an extra
    // first entry in changes.
    engine::InputField::SubmitText("ignored");  // nothing focused
    // The click gives the field focus, which routes the static Submit calls to it.
    input.OnPointerClick({});
    ASSERT_TRUE(input.isFocused());
    engine::InputField::SubmitText("Añ");
    engine::InputField::SubmitText("中文");
    engine::InputField::SubmitText("한국");
    EXPECT_EQ(input.text(), "Añ中文한국");
    EXPECT_EQ(text.text(), "Añ中文한국");
    EXPECT_FALSE(hint.gameObject().activeSelf());
    engine::InputField::SubmitBackspace();  // one code point, not one byte
    EXPECT_EQ(input.text(), "Añ中文한");
    // Five code points are held, so three of the four typed fit and the last is dropped.
    engine::InputField::SubmitText("어어어어");  // cut at eight code points
    EXPECT_EQ(input.text(), "Añ中文한어어어");
    engine::InputField::SubmitText("x");  // full: no change, no event
    // Five events: three insertions, one backspace and one shortened insertion.
    EXPECT_EQ(changes, (std::vector<std::string>{"Añ", "Añ中文", "Añ中文한국", "Añ中文한",
                                                 "Añ中文한어어어"}));
    input.SetText(
        "\xff"
        "ok");  // malformed bytes are replaced, never stored
    // The byte FF cannot occur in UTF-8; it becomes U+FFFD, encoded as EF BF BD, and the valid
    // "ok" after it survives.
    EXPECT_EQ(input.text(),
              "\xEF\xBF\xBD"
              "ok");

    field.gameObject().SetActive(false);  // losing focus ends the edit
    EXPECT_FALSE(input.isFocused());
    // One end event carrying the final text, unlike onValueChanged, which fired per edit.
    EXPECT_EQ(ends, (std::vector<std::string>{"\xEF\xBF\xBD"
                                              "ok"}));
    // Emptied while inactive, so the placeholder has to be showing once the field is active again.
    input.SetText("");
    field.gameObject().SetActive(true);
    EXPECT_TRUE(hint.gameObject().activeSelf());
}

}  // namespace
}  // namespace widgettest
