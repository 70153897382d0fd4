// Modal windows: the queue shows messages strictly one after another, each after the previous
// window's closing animation; closed windows are pooled and reused; Show opens on top; a window
// that is not on top cannot close; pauseTime stops the game while shown; an empty title hides
// the heading; the pairing table's validation; the asset's entries outside a running game.
#include <memory>

#include "engine/core/GameError.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/modal/DialogueModalMessage.h"
#include "game/ui/modal/DialogueModalWindow.h"
#include "game/ui/modal/ModalWindowManager.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalMessage.h"
#include "game/ui/modal/TextOnlyModalWindow.h"
#include "game/ui/modal/TextWithImageMessage.h"
#include "game/ui/modal/TextWithImageWindow.h"
#include "tests/support/AssetFactory.h"
#include "tests/support/ErrorCapture.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

using namespace UI::ModalWindows;
using Core::ModalWindowsController;

// The fixture builds one inactive window template per message kind, pairs each with its message's
// type name in the manager and starts the controller. Tests then hand in messages through Enqueue,
// which waits its turn, or Show, which does not, and read the window at the back of ActiveModals.
// Closing runs an animation in real time; after it the window goes to a pool and the next queued
// message opens. Tests therefore step time with Seconds between pressing a button and checking the
// list.
engine::Text& Label(engine::Transform& parent, const std::string& name) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.AddComponent<engine::RectTransform>().SetSizeDelta({600, 100});
    return go.AddComponent<engine::Text>();
}
// Gives the button its own rect and picture but no caption; a template that needs one adds a Label
// under the button, as DialogueTemplate does.
engine::Button& ButtonIn(engine::Transform& parent, const std::string& name) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    go.AddComponent<engine::Image>();
    return go.AddComponent<engine::Button>();
}

// Owns the manager and the log for one test. The pair table is filled before the controller is
// initialized, so each of the three message kinds has its window from the start.
class ModalTest : public UiTest {
protected:
    ModalTest() {
        manager = testsupport::MakeSingleton<Core::ModalWindowManager>("ModalWindowManager");
        // The key is the message's own type name and is matched with its exact case, as the
        // pairing test checks.
        manager->pairs.push_back({Messages::TextOnlyModalMessage::kTypeName, &TextOnlyTemplate()});
        manager->pairs.push_back({Messages::DialogueModalMessage::kTypeName, &DialogueTemplate()});
        manager->pairs.push_back({Messages::TextWithImageMessage::kTypeName, &ImageTemplate()});
        ModalWindowsController::Initialize();
    }

    // A window template: an inactive canvas root with the window, its panel and its widgets.
    engine::GameObject& TemplateRoot(const std::string& name, engine::GameObject*& panelObject) {
        // Returns the root and hands the panel back through panelObject, because each caller still
        // has to add the AnimatedContainer and the widgets to that panel. The root is switched off
        // before it gets its components, so no half-wired window becomes active.
        engine::GameObject& root = engine::GameObject::Create(name);
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().sortingOrder = 10;
        panelObject = &engine::GameObject::Create("Panel", root.transform());
        panelObject->AddComponent<engine::RectTransform>().SetSizeDelta({800, 600});
        panelObject->AddComponent<engine::CanvasGroup>();
        return root;
    }
    engine::GameObject& TextOnlyTemplate() {
        engine::GameObject* panel = nullptr;
        engine::GameObject& root = TemplateRoot("TextOnlyWindow", panel);
        auto& w = root.AddComponent<Windows::TextOnlyModalWindow>();
        // The window reaches its panel and widgets through these pointers, so each one has to be
        // set here, while the template is still inactive.
        w.mainContainer = &panel->AddComponent<AnimatedContainer>();
        w.title = &Label(panel->transform(), "Title");
        w.content = &Label(panel->transform(), "Content");
        w.closeButton = &ButtonIn(panel->transform(), "Close");
        return root;
    }
    engine::GameObject& DialogueTemplate() {
        engine::GameObject* panel = nullptr;
        engine::GameObject& root = TemplateRoot("DialogueWindow", panel);
        auto& w = root.AddComponent<Windows::DialogueModalWindow>();
        w.mainContainer = &panel->AddComponent<AnimatedContainer>();
        w.title = &Label(panel->transform(), "Title");
        w.content = &Label(panel->transform(), "Content");
        w.acceptButton = &ButtonIn(panel->transform(), "Accept");
        w.cancelButton = &ButtonIn(panel->transform(), "Cancel");
        // The captions are children of their buttons, and the window writes the message's two
        // answers into them.
        w.accept = &Label(w.acceptButton->transform(), "Label");
        w.cancel = &Label(w.cancelButton->transform(), "Label");
        return root;
    }
    engine::GameObject& ImageTemplate() {
        engine::GameObject* panel = nullptr;
        engine::GameObject& root = TemplateRoot("ImageWindow", panel);
        auto& w = root.AddComponent<Windows::TextWithImageWindow>();
        w.mainContainer = &panel->AddComponent<AnimatedContainer>();
        engine::GameObject& picture = engine::GameObject::Create("Image", panel->transform());
        picture.AddComponent<engine::RectTransform>();
        w.image = &picture.AddComponent<engine::Image>();
        w.text = &Label(panel->transform(), "Body");
        w.closeButton = &ButtonIn(panel->transform(), "Close");
        return root;
    }

    static ModalWindowsController& Controller() { return *ModalWindowsController::Instance(); }
    // The newest window is at the back of the list. The list must not be empty, and because the
    // cast is to a reference, a window of another kind throws instead of yielding a null pointer.
    template <class W>
    static W& Top() {
        return dynamic_cast<W&>(*Controller().ActiveModals().back());
    }

    // Declared before the log, so it is destroyed after it. The log in turn exists before the
    // constructor body runs.
    std::unique_ptr<Core::ModalWindowManager> manager;
    testsupport::CapturedLog log;
};

// Shorthand for a message without a heading. The callback is optional and is moved into the
// message.
std::shared_ptr<Messages::TextOnlyModalMessage> Text(const std::string& body,
                                                     std::function<void()> cb = nullptr) {
    return std::make_shared<Messages::TextOnlyModalMessage>(body, std::move(cb));
}

TEST_F(ModalTest, QueuedMessagesOpenOneAfterAnotherInOneReusedWindow) {
    std::vector<std::string> callbacks;
    // The first message opens at once and the other two wait, hence one active window and two
    // queued. The lambda copies body because the loop variable changes with each round, while the
    // literal it points to stays.
    for (const char* body : {"one", "two", "three"})
        ModalWindowsController::Enqueue(
            Text(body, [&callbacks, body] { callbacks.push_back(body); }));
    ASSERT_EQ(Controller().ActiveModals().size(), 1u);
    EXPECT_EQ(Controller().QueuedCount(), 2u);
    // Kept to compare addresses later: the same pointer after each close shows that the window was
    // reused.
    auto* first = &Top<Windows::TextOnlyModalWindow>();
    EXPECT_EQ(first->content->text(), "one");
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_TRUE(log.Contains("DequeueWindow(TextOnlyModalMessage)"));

    for (const char* next : {"two", "three"}) {
        // Lets the opening animation end first, since the close button is not expected to react
        // before that.
        Seconds(0.4f);
        first->closeButton->OnPointerClick({});  // the window's own button
        Seconds(0.1f);
        // Only 0.1 s into the closing animation, the next message must still be waiting: two are
        // queued before "two" opens and one before "three" does. Making one side a std::string
        // compares the text rather than the pointers.
        EXPECT_EQ(Controller().QueuedCount(), next == std::string("two") ? 2u : 1u)
            << "the next opens only after the closing animation";
        // Together with the 0.1 s above this makes 0.4 s, enough for the close to finish and the
        // next message to open.
        Seconds(0.3f);
        ASSERT_EQ(Controller().ActiveModals().size(), 1u);
        EXPECT_EQ(&Top<Windows::TextOnlyModalWindow>(), first);  // pooled and reused
        EXPECT_EQ(first->content->text(), next);
    }
    Seconds(0.4f);
    // The last window is closed by a direct call instead of its button. Nothing is queued any
    // more, so it ends up in the pool.
    first->Close();
    Seconds(0.4f);
    EXPECT_TRUE(Controller().ActiveModals().empty());
    // Three messages have left a single pooled window, so no extra copy was made along the way.
    EXPECT_EQ(Controller().PooledCount("TextOnlyModalMessage"), 1u);
    EXPECT_FALSE(first->gameObject().activeSelf());
    // One entry per message, in queue order, shows that no callback was lost or run twice.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(log.Contains("Enqueue Windows of type: TextOnlyModalMessage"));

    // With no window open, a message opens at once.
    ModalWindowsController::Enqueue(Text("four"));
    EXPECT_EQ(Controller().ActiveModals().size(), 1u);
    EXPECT_EQ(&Top<Windows::TextOnlyModalWindow>(), first);
}

TEST_F(ModalTest, ShowOpensOnTopAndOnlyTheTopWindowMayClose) {
    ModalWindowsController::Enqueue(Text("below"));
    auto* below = &Top<Windows::TextOnlyModalWindow>();
    // Enqueue would have left this message waiting behind the open window; Show puts a second
    // window above it at once.
    Text("on top")->Show();
    ASSERT_EQ(Controller().ActiveModals().size(), 2u);
    auto* above = &Top<Windows::TextOnlyModalWindow>();
    EXPECT_NE(above, below);  // the pool had no free window of the kind
    EXPECT_EQ(above->content->text(), "on top");

    // The refusal is raised as an error and must change nothing: both windows stay listed and the
    // lower one stays visible.
    EXPECT_EQ(testsupport::ErrorOf([&] { ModalWindowsController::Close(*below); }),
              "Error: Esta intentando cerrar una ventana que no es la actual");
    EXPECT_EQ(Controller().ActiveModals().size(), 2u);
    EXPECT_TRUE(below->gameObject().activeSelf());
}

TEST_F(ModalTest, TitleIsHiddenWhenEmpty) {
    ModalWindowsController::Enqueue(
        std::make_shared<Messages::TextOnlyModalMessage>("Heading", "Body", nullptr));
    auto& w = Top<Windows::TextOnlyModalWindow>();
    EXPECT_TRUE(w.title->gameObject().activeSelf());
    EXPECT_EQ(w.title->text(), "Heading");
    // Closing returns the window to the pool so that the next message gets this same instance,
    // with its heading still switched on from the first one.
    w.Close();
    Seconds(0.4f);
    ModalWindowsController::Enqueue(Text("No heading"));
    // Checked before the heading, because only a reused window can show that the old heading is
    // switched off again.
    EXPECT_EQ(&Top<Windows::TextOnlyModalWindow>(), &w);
    EXPECT_FALSE(w.title->gameObject().activeSelf());
}

TEST_F(ModalTest, PauseTimeStopsTheGameWhileTheWindowIsShown) {
    int closed = 0;
    ModalWindowsController::Enqueue(std::make_shared<Messages::TextWithImageMessage>(
        "tutorial_drag", "Drag anywhere", true, [&] { ++closed; }));
    auto& w = Top<Windows::TextWithImageWindow>();
    // The third argument of the message asks for the pause, which takes effect as soon as the
    // window opens.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(w.image->sprite, "tutorial_drag");
    EXPECT_EQ(w.text->text(), "Drag anywhere");
    Seconds(0.4f);  // real time: the panel opens while the game stands still
    EXPECT_TRUE(w.mainContainer->IsOpen());
    EXPECT_FALSE(w.mainContainer->InAnimation());
    w.closeButton->OnPointerClick({});
    // Time runs again and the callback has fired on the press itself, before the closing animation
    // has had any time.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(closed, 1);
    // Leaving the active list, in contrast, takes until the panel has closed.
    Seconds(0.4f);
    EXPECT_TRUE(Controller().ActiveModals().empty());
}

TEST_F(ModalTest, DialogueButtonsRunTheirActionsAndClose) {
    std::vector<std::string> calls;
    // Opens a fresh dialogue and returns it ready to be pressed. The previous one must have closed
    // completely, or the new message would wait in the queue and Top would give the old window.
    auto ask = [&] {
        ModalWindowsController::Enqueue(std::make_shared<Messages::DialogueModalMessage>(
            "Boss", "Fight?", "Yes", "No", [&] { calls.push_back("yes"); },
            [&] { calls.push_back("no"); }));
        Seconds(0.4f);  // buttons react once the panel has opened
        return &Top<Windows::DialogueModalWindow>();
    };
    auto* w = ask();
    EXPECT_EQ(w->accept->text(), "Yes");
    EXPECT_EQ(w->cancel->text(), "No");
    w->acceptButton->OnPointerClick({});
    Seconds(0.4f);
    ask()->cancelButton->OnPointerClick({});
    Seconds(0.4f);
    // Exactly one entry per dialogue: pressing one button must not run the other one's action.
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no"}));
    EXPECT_TRUE(Controller().ActiveModals().empty());
}

TEST_F(ModalTest, PairingValidationKeepsValidPairsAndNamesEveryKind) {
    // A copy, because the next line replaces the whole list it comes from.
    const auto kept = manager->pairs[0];
    // One valid row, one known message paired with a window of the wrong kind, and one unknown
    // name. TextWithImageMessage is left out altogether.
    manager->pairs = {kept, {"DialogueModalMessage", kept.window}, {"Unknown", nullptr}};
    manager->Validate();
    // The valid row survives, the mismatched row keeps its name but loses its window, the unknown
    // row is gone, and the absent kind has been added, which makes three again.
    ASSERT_EQ(manager->pairs.size(), 3u);
    EXPECT_EQ(manager->pairs[0].typeName, "TextOnlyModalMessage");
    EXPECT_EQ(manager->pairs[0].window.Get(), kept.window.Get());
    EXPECT_EQ(manager->pairs[1].typeName, "DialogueModalMessage");
    EXPECT_FALSE(manager->pairs[1].window);
    EXPECT_EQ(manager->pairs[2].typeName, "TextWithImageMessage");
    EXPECT_EQ(Core::ModalWindowManager::GetWindow("TextOnlyModalMessage"), kept.window.Get());
    EXPECT_EQ(Core::ModalWindowManager::GetWindow("textonlymodalmessage"), nullptr);
}

TEST_F(ModalTest, AssetEntriesNeedARunningController) {
    manager->Enqueue(Text("via the asset"));
    EXPECT_EQ(Controller().ActiveModals().size(), 1u);
    // Destroyed at once, so the two calls below find no controller. From here on the test reads
    // just the log, since Controller() dereferences the instance.
    engine::DestroyImmediate(Controller().gameObject());
    manager->Enqueue(Text("nobody listens"));
    manager->Show(Text("nobody listens"));
    // One line for Enqueue and one for Show: both report the problem instead of failing.
    EXPECT_EQ(log.CountExact("Only in playmode"), 2);
}

}  // namespace
}  // namespace uitest
