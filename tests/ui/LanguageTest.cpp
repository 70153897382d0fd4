// The interface language: the first start, a stored choice reopening in that language, an
// unsupported request, the fonts and styles per language given to localized texts, and the
// language buttons.
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/content/PlayerPrefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/Text.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LanguageSettings.h"
#include "game/localization/LocalizationSetup.h"
#include "game/localization/UI_LanguageSelector.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

// One run of the game's language side: an engine with the real tables and a language manager.
struct GameRun {
    testsupport::QuietConsole quiet_;
    // Builds one start of the game. Configuration and type registration come before the manager is
    // created, since its start reads the stored choice and the tables.
    explicit GameRun(const std::filesystem::path& data) {
        engine::Engine::Current().config().contentRoot = BRISKO_CONTENT_DIR;
        engine::Engine::Current().config().dataFolder = data;
        RegisterUiTypes();
        RegisterLocalizationTypes();
        manager = &engine::GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
        engine.Step(kFrame);  // the manager's start
    }
    engine::Engine engine;
    // Already capturing when the constructor's body runs, so the manager's message about the
    // initial language is caught.
    engine::LogCapture log;
    // Owned by its game object, so it is valid as long as this run's engine.
    LanguageManager* manager = nullptr;
};

TEST(Language, FirstStartUsesTheFirstLanguageAndAChoiceIsKeptForTheNextStart) {
    // Lives outside the blocks, each of which is one start of the game. Leaving a block destroys
    // the engine, so the next start knows only what was saved in this folder.
    TempFolder data;
    {
        GameRun run(data.Path());
        EXPECT_EQ(run.manager->GetCurrentLanguage(), "en");
        EXPECT_EQ(engine::Localization::SelectedLanguage().code, "en");
        EXPECT_TRUE(run.log.Contains("Idioma inicial English"));
        run.manager->SetCurrentLanguage("ko");
        EXPECT_EQ(run.manager->GetCurrentLanguage(), "ko");
        // The stored value is a position in the supported list: en 0, es 1, zh 2, ko 3.
        EXPECT_EQ(run.manager->GetCurrentLanguageIndex(), 3);
        EXPECT_TRUE(run.log.Contains("Guardo este idioma 3"));
        EXPECT_EQ(engine::Localization::Get("play"), "플레이");
    }
    {
        GameRun run(data.Path());
        EXPECT_EQ(run.manager->GetCurrentLanguage(), "ko");
        EXPECT_EQ(engine::Localization::SelectedLanguage().code, "ko");
        EXPECT_TRUE(run.log.Contains("Idioma inicial 한국어"));

        // An unsupported language stores 0 and makes the first language current; the tables
        // keep their selection, since they cannot show it.
        run.manager->SetCurrentLanguage("fr");
        EXPECT_EQ(run.manager->GetCurrentLanguage(), "en");
        // The default of -1 tells a stored 0 from a value that was never written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLanguage", -1), 0);
        EXPECT_TRUE(run.log.Contains("Guardo este idioma 0"));
        EXPECT_EQ(engine::Localization::SelectedLanguage().code, "ko");

        engine::PlayerPrefs::SetInt("CurrentLanguage", 9);  // beyond the list
        // Writes the bad index to disk so that the next start reads it; with four languages, 9
        // must fall back to the first.
        engine::PlayerPrefs::Save();
    }
    {
        GameRun run(data.Path());
        EXPECT_EQ(run.manager->GetCurrentLanguage(), "en");
    }
}

// Gives English and Spanish their own fonts and leaves Chinese and Korean without an entry, so
// both a found and a missing font can be tested.
class LanguageFonts : public UiTest {
protected:
    LanguageFonts() {
        engine::Engine::Current().config().dataFolder = data.Path();
        RegisterLocalizationTypes();
        // Derives distinct names from the face, so a check can tell which asset and which field a
        // font came from: latin gives latin_luckiest for the third font.
        auto asset = [&](const std::string& face, const std::string& outline) {
            auto a = std::make_unique<FontAsset>();
            a->exoBlackFont = {face, true};
            a->exoMediumFont = {face, false};
            a->luckiesFont = {face + "_luckiest", true};
            // The outline style is listed twice on purpose, with different materials, to show
            // which entry is used.
            a->fontStyles = {{CustomFontStyle::LUCKIEST_OUTLINE, "first"},
                             {CustomFontStyle::EXO_SHADOW, "exo_shadow"},
                             {CustomFontStyle::LUCKIEST_OUTLINE, outline}};
            return a;
        };
        english = asset("latin", "luckiest_outline");
        spanish = asset("spanish", "spanish_outline");
        // Holds raw pointers to the two assets. They are declared before it, so they are destroyed
        // after it.
        fonts = testsupport::MakeSingleton<FontsData>("FontsData", [&](FontsData& f) {
            f.fontsByLanguage = {{"en", english.get()}, {"es", spanish.get()}};
        });
        // Created after the fonts are in place, so they are there from its first frame.
        manager = &engine::GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
        Frames(1);
    }
    engine::Text& Localized(const std::string& key, TypesOfText type, CustomFontStyle style) {
        engine::RectTransform& r = Rect(key, {600, 100});
        auto& text = r.gameObject().AddComponent<engine::Text>();
        // A marker value: if it is still there later, no style replaced the material.
        text.material = "kept";
        auto& l = r.gameObject().AddComponent<engine::LocalizedText>();
        l.typeOfText = static_cast<int>(type);
        l.customStyle = static_cast<int>(style);
        // Comes last, since setting the key applies the text, font and style; type and style must
        // already be chosen.
        l.SetKey(key);
        return text;
    }

    TempFolder data;
    std::unique_ptr<FontAsset> english, spanish;
    std::unique_ptr<FontsData> fonts;
    LanguageManager* manager = nullptr;
};

TEST_F(LanguageFonts, LocalizedTextsTakeTheFontAndStyleOfTheCurrentLanguage) {
    engine::Text& title =
        Localized("win", TypesOfText::LUCKIEST, CustomFontStyle::LUCKIEST_OUTLINE);
    engine::Text& body = Localized("lose_message", TypesOfText::EXO_MEDIUM, CustomFontStyle::NONE);
    EXPECT_EQ(title.font(), (engine::FontRef{"latin_luckiest", true}));
    EXPECT_EQ(title.material, "luckiest_outline");  // the last matching style wins
    EXPECT_EQ(body.font(), (engine::FontRef{"latin", false}));
    EXPECT_EQ(body.material, "kept");  // NONE keeps the material

    // No frame runs before the checks, so the switch itself has to update words, font and material
    // of existing texts.
    manager->SetCurrentLanguage("es");
    EXPECT_EQ(title.text(), engine::Localization::Tables().Get("win", "es"));
    EXPECT_EQ(title.font(), (engine::FontRef{"spanish_luckiest", true}));
    EXPECT_EQ(title.material, "spanish_outline");

    // No entry for Chinese: no font (the text falls back to its language's default face).
    manager->SetCurrentLanguage("zh");
    EXPECT_EQ(manager->GetFontAsset(TypesOfText::LUCKIEST, ""), std::nullopt);
    EXPECT_EQ(title.font(), engine::FontRef{});
    // Naming a language returns that language's font even while another one is current.
    EXPECT_EQ(manager->GetFontAsset(TypesOfText::EXO_BLACK, "es"),
              (engine::FontRef{"spanish", true}));
}

TEST_F(LanguageFonts, SelectorSwitchesTheLanguageAndColoursTheButtons) {
    engine::RectTransform& row = Rect("Languages", {800, 100});
    // Kept inactive while it is put together, so the selector and buttons do not start with half
    // of their references set.
    row.gameObject().SetActive(false);
    auto& selector = row.gameObject().AddComponent<UI_LanguageSelector>();
    selector.currentLangText =
        &Rect("Current", row.transform(), {300, 80}).gameObject().AddComponent<engine::Text>();
    std::vector<LanguageSettings*> buttons;
    // The same order as the supported list, so position 3 is Korean both here and in the stored
    // choice.
    for (const char* code : {"en", "es", "zh", "ko"}) {
        engine::RectTransform& b = Rect(code, row.transform(), {100, 80});
        // The image carries the button's colour, which the colour helper reads back below.
        b.gameObject().AddComponent<engine::Image>();
        auto& settings = b.gameObject().AddComponent<LanguageSettings>();
        settings.button = &b.gameObject().AddComponent<engine::Button>();
        settings.text =
            &Rect("Label", b.transform(), {100, 80}).gameObject().AddComponent<engine::Text>();
        settings.language = code;
        buttons.push_back(&settings);
        selector.buttons.emplace_back(&settings);
    }
    // Stands outside the selector's row, to show that a click there changes the language of other
    // texts too.
    engine::Text& play = Localized("play", TypesOfText::LUCKIEST, CustomFontStyle::NONE);
    // The parts are complete now, so the components can start; the frame after it lets them.
    row.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(selector.currentLangText->text(), "English");
    // A button shows its language's own name, so it reads Chinese while English is current.
    EXPECT_EQ(buttons[2]->text->text(), "中文");
    auto colour = [](LanguageSettings* s) {
        return s->button->GetComponent<engine::Image>()->color;
    };
    EXPECT_EQ(colour(buttons[0]), selector.selectedColor);
    EXPECT_EQ(colour(buttons[3]), selector.unselectedColor);

    // Calls the button's handler directly, without a screen position or hit test. This one click
    // must update the name shown, both buttons' colours, the other text and the stored index.
    buttons[3]->button->OnPointerClick({});
    EXPECT_EQ(selector.currentLangText->text(), "한국어");
    EXPECT_EQ(colour(buttons[3]), selector.selectedColor);
    EXPECT_EQ(colour(buttons[0]), selector.unselectedColor);
    EXPECT_EQ(play.text(), "플레이");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLanguage", -1), 3);
}

}  // namespace
}  // namespace uitest
