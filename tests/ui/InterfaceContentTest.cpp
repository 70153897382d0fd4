// The shipped interface content: the interface scene loads with every screen as a screen
// singleton with its main panel, every localized text's key exists in all four tables, the
// modal window templates are paired and open, the language buttons follow the supported order,
// the screen transition prefab covers and uncovers, and a scripted click reaches a button.
#include <stdlib.h>

#include <filesystem>
#include <set>

#include "engine/anim/AnimTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentBoot.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneTypes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetAutomation.h"
#include "game/characters/CharactersSetup.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/appearance/AppearanceSetup.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LanguageSettings.h"
#include "game/localization/LocalizationSetup.h"
#include "game/localization/UI_LanguageSelector.h"
#include "game/progression/ProgressionSetup.h"
#include "game/services/audio/AudioSetup.h"
#include "game/toolkit/motion/MotionSetup.h"
#include "game/toolkit/pool/PoolSetup.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/CanvasSkinUnlocked.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Lose.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/ScreenTransition.h"
#include "game/ui/canvas/Settings.h"
#include "game/ui/canvas/Shop.h"
#include "game/ui/canvas/Tutorial.h"
#include "game/ui/canvas/Win.h"
#include "game/ui/modal/DialogueModalMessage.h"
#include "game/ui/modal/ModalWindowManager.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalMessage.h"
#include "game/ui/modal/TextOnlyModalWindow.h"
#include "game/ui/modal/TextWithImageMessage.h"
#include "game/ui/rewards/ChestsClaim.h"
#include "game/ui/rewards/VideoRewardForSkinOffer.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

using namespace UI::Canvas;

// Loads the interface scene without starting the whole game, so the types, content and tunables it
// needs are set up by hand. Each test gets its own engine and data folder.
class InterfaceContent : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;
    InterfaceContent() {
        // The member engine already exists when this body runs. Its data folder is set before any
        // content starts, so stored preferences land in the temporary folder.
        engine::Engine::Current().config().dataFolder = data.Path();
        // Content files name their component types, so all the registrations come before the
        // content starts and the scene loads.
        RegisterUiTypes();
        RegisterLocalizationTypes();
        RegisterCharactersTypes();
        RegisterPoolTypes();
        RegisterMotionTypes();
        RegisterAudioTypes();
        RegisterProgressionTypes();
        // The shop's shelves name the skin catalogue, whose skins wear equipment prefabs.
        RegisterAppearanceTypes();
        engine::RegisterSceneTypes();
        // The emoji bubbles animate.
        engine::RegisterAnimTypes();
        engine::ContentBoot::Start(BRISKO_CONTENT_DIR);
        // The settings screen binds its controls to the player's preferences.
        tunables = testsupport::MakeSingleton<GeneralGameplayManager>("GeneralGameplayManager");
        engine::SceneManager::LoadScene("scenes/Interface");
        // One frame lets the loaded components do their start work before a test looks at them.
        engine.Step(kFrame);
    }
    // The division may land just below a whole number of frames; adding 0.5 rounds to the nearest
    // one instead of dropping a frame.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    // The order matters at the end of a test: tunables go first, then the engine, then the folder.
    TempFolder data;
    engine::Engine engine;
    std::unique_ptr<GeneralGameplayManager> tunables;
};

// A failed ASSERT leaves just this helper, not the calling test, so one missing screen does not
// keep the later ones from being checked.
template <class T>
void ExpectScreen(const char* name) {
    T* screen = T::Instance();
    ASSERT_NE(screen, nullptr) << name;
    ASSERT_TRUE(screen->mainContainer) << name;
    // The panel must be a direct child of the screen object; a deeper one fails.
    EXPECT_EQ(screen->mainContainer->transform().parent(), &screen->transform()) << name;
    EXPECT_FALSE(screen->mainContainer->IsOpen()) << name << " starts closed";
}

TEST_F(InterfaceContent, InterfaceFilesLoadAndResolveEveryReference) {
    // Other subsystems' files need their own types; only the interface's files are judged here.
    for (const std::string& error : engine::ContentCheck::CheckAll()) {
        // The check covers all content, so errors are sorted by the file path in their text. Those
        // outside the interface's scene, prefabs and assets are passed over.
        const bool ours = error.find("scenes/Interface.json") != std::string::npos ||
                          error.find("prefabs/ui/") != std::string::npos ||
                          error.find("assets/ui/") != std::string::npos;
        // Does not stop the loop, so one run lists every interface error.
        if (ours) ADD_FAILURE() << error;
    }
}

TEST_F(InterfaceContent, EveryScreenIsASingletonWithItsMainPanel) {
    ExpectScreen<Main>("Main");
    ExpectScreen<MainMenu>("MainMenu");
    ExpectScreen<Canvas_Gameplay>("Canvas_Gameplay");
    ExpectScreen<BossLevel>("BossLevel");
    ExpectScreen<Win>("Win");
    ExpectScreen<Lose>("Lose");
    ExpectScreen<Settings>("Settings");
    ExpectScreen<Shop>("Shop");
    ExpectScreen<CanvasSkinUnlocked>("CanvasSkinUnlocked");
    ExpectScreen<Tutorial>("Tutorial");
    EXPECT_NE(LanguageManager::Instance(), nullptr);
}

// Keys come from two places: the loaded scenes and the modal window templates, which are prefabs
// and not part of the scene. The set keeps one copy of a key shared by several texts.
TEST_F(InterfaceContent, EveryLocalizedKeyExistsInAllFourTables) {
    std::set<std::string> keys;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
            // Screens start closed, so inactive objects have to be searched as well, which the
            // true argument asks for.
            for (auto* l : root->GetComponentsInChildren<engine::LocalizedText>(true)) {
                // A text with changeText off has its key left out of the table check, but it still
                // needs a target text.
                if (l->changeText) keys.insert(l->key);
                EXPECT_TRUE(l->TargetText()) << l->gameObject().GetPath() << " localizes no text";
            }
        }
    }
    for (const char* prefab :
         {"ui/TextOnlyModalWindow", "ui/DialogueModalWindow", "ui/TextWithImageWindow"}) {
        for (auto* l :
             engine::Prefabs::Template(prefab).GetComponentsInChildren<engine::LocalizedText>(true))
            if (l->changeText) keys.insert(l->key);
    }
    // Without this floor, a search that found nothing would pass, since the loop below would have
    // no key to check.
    ASSERT_GT(keys.size(), 40u);
    const auto& tables = engine::Localization::Tables();
    for (const std::string& key : keys) {
        // An empty key on a text that changes its words counts as a content error.
        EXPECT_FALSE(key.empty());
        for (const engine::LanguageInfo& language : tables.SupportedLanguages())
            EXPECT_TRUE(tables.Has(key, language.code)) << key << " missing in " << language.code;
    }
}

// Measures every scene text that takes its words from a key, once per language. The checks do not
// stop the test, so a single run names each text and language that does not fit.
TEST_F(InterfaceContent, EveryLocalizedTextFitsItsRectangleWholeWordsInEveryLanguage) {
    // The pointers stay good through the test because the scene is not reloaded after they are
    // gathered.
    std::vector<engine::LocalizedText*> texts;
    for (engine::GameObject* root :
         engine::SceneManager::GetSceneByName("Interface")->GetRootGameObjects()) {
        for (auto* l : root->GetComponentsInChildren<engine::LocalizedText>(true))
            if (l->changeText) texts.push_back(l);
    }
    for (const auto& language : engine::Localization::SupportedLanguages()) {
        LanguageManager::Instance()->SetCurrentLanguage(language.code);
        for (engine::LocalizedText* l : texts) {
            // Many of these texts sit on closed screens; refreshing by hand makes sure the new
            // language's words are the ones measured.
            l->RefreshString();
            const engine::TextLayoutResult layout = l->TargetText()->Measure();
            // Kept apart from the overflow check: a long word can be split and still fit the
            // rectangle's size.
            EXPECT_FALSE(layout.brokeInsideWord)
                << l->gameObject().GetPath() << " (" << l->key << ") splits a word in "
                << language.code << ": \"" << l->TargetText()->text() << "\"";
            EXPECT_FALSE(layout.overflows)
                << l->gameObject().GetPath() << " (" << l->key << ") overflows in " << language.code
                << ": " << layout.size.x << "x" << layout.size.y << " in "
                << l->TargetText()->GetComponent<engine::RectTransform>()->width() << "x"
                << l->TargetText()->GetComponent<engine::RectTransform>()->height();
        }
    }
}

// The label depends on two things, the chosen quality and the language. The test changes them in
// turn and expects the label to follow each change without reopening the screen.
TEST_F(InterfaceContent, TheQualityLabelFollowsTheChoiceAndTheLanguageWhileTheSettingsAreOpen) {
    Settings::Open();
    // The panel needs time to open; a click on a button that is not visible is refused.
    Seconds(0.5f);
    const auto* label =
        engine::FindObjectByPath("Canvas/Settings/MainContainer/Panel/Quality/Current");
    ASSERT_NE(label, nullptr);
    // Reads the label anew at each call, so the checks never compare an old copy.
    const auto text = [&] { return label->GetComponent<engine::Text>()->text(); };
    std::string error;
    ASSERT_TRUE(engine::ClickButtonAt("Canvas/Settings/MainContainer/Panel/Quality/High", error))
        << error;
    EXPECT_EQ(text(), "High");
    // No button is clicked here: the label must turn the standing choice, High, into Spanish by
    // itself.
    LanguageManager::Instance()->SetCurrentLanguage("es");
    EXPECT_EQ(text(), "Alta");
    // A choice made after the switch must use the new language, not the one the screen was opened
    // in.
    ASSERT_TRUE(engine::ClickButtonAt("Canvas/Settings/MainContainer/Panel/Quality/Low", error))
        << error;
    EXPECT_EQ(text(), "Baja");
    LanguageManager::Instance()->SetCurrentLanguage("en");
    EXPECT_EQ(text(), "Low");
}

TEST_F(InterfaceContent, ScreensOpenAndScriptedClicksReachTheirButtons) {
    int plays = 0;
    engine::GameObject* play = engine::FindObjectByPath("Canvas/MainMenu/MainContainer/PlayButton");
    ASSERT_NE(play, nullptr);
    // Listens on the button itself, so the count shows that a scripted click goes through the same
    // event as a player's.
    play->GetComponent<engine::Button>()->onClick.Subscribe([&] { ++plays; });
    std::string error;
    // The menu is still closed, so the click must fail and give its reason in error.
    EXPECT_FALSE(engine::ClickButtonAt("Canvas/MainMenu/MainContainer/PlayButton", error));
    EXPECT_NE(error.find("not visible"), std::string::npos) << error;
    MainMenu::Open();
    Seconds(0.5f);
    EXPECT_TRUE(engine::ClickButtonAt("Canvas/MainMenu/MainContainer/PlayButton", error)) << error;
    // Exactly one: the refused click before the menu opened must not have reached the listener.
    EXPECT_EQ(plays, 1);

    Main::Open();
    Seconds(0.5f);
    int settings = 0;
    // The button is observed through the screen's static request event, so this covers the link
    // from button to event as well.
    Main::OnSettingsRequest().Subscribe([&] { ++settings; });
    EXPECT_TRUE(engine::ClickButtonAt("OverlayCanvas/Main/MainContainer/SettingsButton", error))
        << error;
    EXPECT_EQ(settings, 1);

    // Every screen opens, draws and closes.
    engine::UiDrawList list;
    Settings::Open();
    Seconds(0.5f);
    engine::Canvas::BuildAll(list);
    // A rough floor, not an exact count. The menu and the main overlay opened above are still open
    // and add their items too.
    EXPECT_GT(list.items.size(), 50u);
    Settings::Close();
    Seconds(0.5f);
    // The object is switched off by the end of the closing half second, so a closed screen is
    // inactive and not just out of sight.
    EXPECT_FALSE(Settings::Instance()->gameObject().activeSelf());
}

// The content must fill in the references these components use; an empty one would show up only
// when the chest room or shop is opened.
TEST_F(InterfaceContent, TheChestRoomHoldsNineChestsWithTheirPicturesAndTheShopItsShelves) {
    auto* room = engine::FindObjectByPath("Canvas/Win/MainContainer/ChestsContainer")
                     ->GetComponent<UI::ChestsClaim>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->chests.size(), 9u);
    for (const auto& chest : room->chests) {
        ASSERT_TRUE(chest);
        // Tests the four references together, so the path in the message tells which chest is
        // incomplete but not which reference.
        EXPECT_TRUE(chest->btn && chest->amountText && chest->prizeIcon && chest->chestIcon)
            << chest->gameObject().GetPath();
        EXPECT_TRUE(chest->rotationShake) << chest->gameObject().GetPath();
    }
    EXPECT_TRUE(room->closeBtn && room->videoRewardOfferContainer && room->offerKeysButton &&
                room->noThanksButton && room->topPrizeIcon && room->skinOffer);
    // The way out and the video offer start hidden.
    EXPECT_FALSE(room->closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(room->videoRewardOfferContainer->activeSelf());

    Shop* shop = Shop::Instance();
    for (UI::Shelf* shelf : {shop->skinsShelf.Get(), shop->petsShelf.Get()}) {
        ASSERT_NE(shelf, nullptr);
        EXPECT_TRUE(shelf->IsValidSource()) << shelf->gameObject().GetPath();
        // Must hold before the next line, which reads the prefab through the pool.
        ASSERT_TRUE(shelf->pool);
        EXPECT_TRUE(shelf->pool->prefab);
    }
}

// The language choice is stored as an index into the supported list, so buttons in another order
// would not line up with it.
TEST_F(InterfaceContent, LanguageButtonsFollowTheSupportedOrder) {
    auto* selector = engine::FindObjectByPath("Canvas/Settings/MainContainer/Panel/Language")
                         ->GetComponent<UI_LanguageSelector>();
    ASSERT_NE(selector, nullptr);
    const auto supported = LanguageManager::GetSupportedLanguages();
    // Equal sizes are required before the loop indexes both lists.
    ASSERT_EQ(selector->buttons.size(), supported.size());
    for (std::size_t i = 0; i < supported.size(); ++i)
        EXPECT_EQ(selector->buttons[i]->language, supported[i]);

    Settings::Open();
    Seconds(0.5f);
    engine::Text* title = engine::FindObjectByPath("Canvas/Settings/MainContainer/Panel/Title")
                              ->GetComponent<engine::Text>();
    std::string error;
    ASSERT_TRUE(
        engine::ClickButtonAt("Canvas/Settings/MainContainer/Panel/Language/Buttons/zh", error))
        << error;
    // The expected title is looked up by the code zh, not through the current selection, so a
    // switch that did not happen cannot pass.
    EXPECT_EQ(title->text(), engine::Localization::Tables().Get("settings", "zh"));
    EXPECT_EQ(selector->currentLangText->text(), "中文");
}

// First checks that validation leaves the three shipped pairs as they are, then queues one message
// of each kind and steps from the first window to the second.
TEST_F(InterfaceContent, ModalTemplatesArePairedAndOpen) {
    using namespace UI::ModalWindows;
    auto& manager = engine::AssetDatabase::Load<Core::ModalWindowManager>("ModalWindowManager");
    manager.InitializeSingleton();
    // A copy taken before Validate, which works on the manager's own list, so that the two can be
    // compared.
    const auto pairs = manager.pairs;
    manager.Validate();
    ASSERT_EQ(manager.pairs.size(), 3u);  // nothing dropped, nothing added
    for (std::size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(manager.pairs[i].window.Get(), pairs[i].window.Get());

    // Comes after the manager has registered itself and before the first message is queued.
    Core::ModalWindowsController::Initialize();
    Core::ModalWindowsController::Enqueue(std::make_shared<Messages::TextOnlyModalMessage>(
        engine::Localization::Get("coins_duplicated"), nullptr));
    Core::ModalWindowsController::Enqueue(std::make_shared<Messages::TextWithImageMessage>(
        "ui/tutorial_drag", engine::Localization::Get("tutorial_message"), true, nullptr));
    Core::ModalWindowsController::Enqueue(
        std::make_shared<Messages::DialogueModalMessage>("a", "b", "c", "d", nullptr, nullptr));
    Seconds(0.5f);
    // The first message queued is the one on top although two more wait. A window of another type
    // makes this cast throw and fails the test.
    auto& window = dynamic_cast<Windows::TextOnlyModalWindow&>(
        *Core::ModalWindowsController::Instance()->ActiveModals().back());
    EXPECT_FALSE(window.title->gameObject().activeSelf());
    std::string error;
    // The path starts with the live window's own name, so it does not depend on how instances are
    // named.
    const std::string path = window.gameObject().GetName() + "/MainContainer/Panel/OkButton";
    ASSERT_TRUE(engine::ClickButtonAt(path, error)) << error;
    // Covers both the first window's closing and the next one's opening.
    Seconds(0.5f);
    // The text window leads to the image window only once dismissed, so the stopped time also
    // proves that the queue moved on.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // the image window pauses the game
}

// Open takes the curtains away and Close draws them over the screen. Each must call its callback
// exactly once within half a second.
TEST_F(InterfaceContent, TransitionPrefabCoversAndUncovers) {
    engine::Prefabs::Instantiate("ui/ScreenTransition");
    ScreenTransition::Initialize();
    int uncovered = 0;
    ScreenTransition::Open([&] { ++uncovered; });
    Seconds(0.5f);
    EXPECT_EQ(uncovered, 1);
    int covered = 0;
    ScreenTransition::Close([&] { ++covered; });
    Seconds(0.5f);
    EXPECT_EQ(covered, 1);
    engine::UiDrawList list;
    engine::Canvas::BuildAll(list);
    // Needed before indexing: with fewer than two items, size() - 2 would wrap to a huge unsigned
    // value.
    ASSERT_GE(list.items.size(), 2u);
    // The two curtains, last drawn, cover the whole screen between them.
    const auto& l = list.items[list.items.size() - 2];
    const auto& r = list.items.back();
    // Together the three checks leave no gap across: the left curtain reaches 0, the right one
    // reaches 1080, and the left one's inner edge meets or passes the right one's. Heights are not
    // checked.
    EXPECT_LE(l.min.x, 0);
    EXPECT_GE(r.max.x, 1080);
    EXPECT_GE(l.max.x, r.min.x);
}

}  // namespace
}  // namespace uitest
