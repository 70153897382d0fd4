// Screens: opening activates before animating, closing calls back once after the animation with
// the object already off, screens without an instance fail, the transition covers and uncovers,
// the key pickup animation raises its events for overlapping pickups, and a destroyed screen is
// never called by buttons that outlive it.
#include <vector>

#include "engine/core/GameError.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/ScreenTransition.h"
#include "game/ui/canvas/Shop.h"
#include "game/ui/canvas/Win.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {
namespace {

using UI::Canvas::Main;
using UI::Canvas::ScreenTransition;
using UI::Canvas::Win;

// Builds screens by hand on the fixture's canvas and drives them mostly through static calls such
// as Win::Open, which work on the screen's registered instance. Objects that need their fields
// early are built inactive, wired and then switched on, since activation runs the creation step.
// Animations move on when the test steps frames, so a check straight after a call sees the start
// of an animation and a check after Seconds sees its end. Callbacks and events add to local
// counters, which show both that a call came and how often.
class ScreenTest : public UiTest {
protected:
    // A screen object under the canvas with its main panel; the screen component comes last so
    // that its fields are set before its creation step.
    template <class T>
    T& Screen(const std::string& name) {
        engine::RectTransform& root = Rect(name, {1080, 1920});
        root.gameObject().SetActive(false);
        AnimatedContainer& panel = Panel("MainContainer", root.transform());
        T& screen = root.gameObject().AddComponent<T>();
        screen.mainContainer = &panel;
        root.gameObject().SetActive(true);
        return screen;
    }
};

TEST_F(ScreenTest, OpenActivatesFirstAndCloseCallsBackOnceWithTheObjectOff) {
    Win& win = Screen<Win>("Win");
    ASSERT_EQ(Win::Instance(), &win);
    // Switched off first, so that the active check after Open proves Open itself turned the object
    // on. It also shows that the static call still reaches an instance whose object is inactive.
    win.gameObject().SetActive(false);
    int opened = 0;
    Win::Open([&] { ++opened; });
    EXPECT_TRUE(win.gameObject().activeSelf());
    EXPECT_TRUE(win.mainContainer->InAnimation());
    // Becomes 24 frames of 1/60 s: 0.4 * 60 + 0.5 = 24.5, cut to 24. The opening has to end within
    // them, or the callback would not have counted yet.
    Seconds(0.4f);
    EXPECT_EQ(opened, 1);

    int closed = 0;
    bool offInCallback = false;
    Win::Close([&] {
        ++closed;
        offInCallback = !win.gameObject().activeSelf();
    });
    // No frame has been stepped since Close, so a count here would mean the callback ran before
    // the closing animation.
    EXPECT_EQ(closed, 0);
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(offInCallback);
    // A second full wait with nothing started: a callback that fired again after the end would
    // raise the count to 2.
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);

    // Without deactivateOnClose the screen object stays on; Show and Hide leave it alone.
    Win::Open();
    Seconds(0.4f);
    win.deactivateOnClose = false;
    Win::Close();
    Seconds(0.4f);
    EXPECT_TRUE(win.gameObject().activeSelf());
    // No frames are stepped between Show, Hide and their checks, so both must take effect at once,
    // unlike the animated Open and Close.
    Win::Show();
    EXPECT_TRUE(win.mainContainer->IsOpen());
    Win::Hide();
    EXPECT_TRUE(win.gameObject().activeSelf());
    EXPECT_FALSE(win.mainContainer->IsOpen());
}

TEST_F(ScreenTest, ScreensWithoutAnInstanceFail) {
    // The fixture makes only an engine and a canvas, so none of these three screens exists here.
    // The static calls must throw rather than quietly do nothing.
    EXPECT_THROW(Win::Open(), engine::GameError);
    EXPECT_THROW(Main::SettingsBtn(true), engine::GameError);
    EXPECT_THROW(ScreenTransition::Close(), engine::GameError);
}

TEST_F(ScreenTest, ValidationFindsOrMakesTheMainPanel) {
    engine::RectTransform& root = Rect("Lose", {1080, 1920});
    auto& screen = root.gameObject().AddComponent<Win>();
    // The test gives this object no child panel and leaves mainContainer unset, so the closed
    // container checked below is not one the test supplied.
    screen.OnValidate();
    ASSERT_TRUE(screen.mainContainer);
    EXPECT_EQ(screen.mainContainer->gameObject().GetName(), "MainContainer");
    EXPECT_FALSE(screen.mainContainer->IsOpen());
}

TEST_F(ScreenTest, TransitionCoversAndUncoversTheScreen) {
    engine::GameObject& go =
        engine::GameObject::Create("ScreenTransition", canvasObject->transform());
    go.SetActive(false);
    go.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
    AnimatedContainer& left = Panel("Left", go.transform(), [](AnimatedContainer& c) {
        c.direction = AnimatedContainer::Direction::Left;
    });
    AnimatedContainer& right = Panel("Right", go.transform(), [](AnimatedContainer& c) {
        c.direction = AnimatedContainer::Direction::Right;
    });
    auto& transition = go.AddComponent<ScreenTransition>();
    transition.leftContainer = &left;
    transition.rightContainer = &right;
    go.SetActive(true);

    // Both panels are already open in the next check with no frame stepped, so Initialize puts the
    // cover in place without animating.
    ScreenTransition::Initialize();
    EXPECT_TRUE(left.IsOpen() && right.IsOpen());
    int uncovered = 0;
    // The transition's names run opposite to its panels: Open uncovers the view by closing both
    // containers, and Close covers it by opening them.
    ScreenTransition::Open([&] { ++uncovered; });
    Seconds(0.4f);
    EXPECT_EQ(uncovered, 1);
    EXPECT_FALSE(left.gameObject().activeSelf());
    // The panel is 400 wide and rests at x = 400, a full panel width to the right.
    EXPECT_EQ(right.RectTransform()->anchoredPosition(), engine::Vector2(400, 0));
    int covered = 0;
    ScreenTransition::Close([&] { ++covered; });
    Seconds(0.4f);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(left.IsOpen() && right.IsOpen());
}

TEST_F(ScreenTest, MainRaisesSettingsAndCountsOverlappingKeyPickups) {
    engine::RectTransform& root = Rect("Main", {1080, 1920});
    root.gameObject().SetActive(false);
    AnimatedContainer& panel = Panel("MainContainer", root.transform());
    engine::RectTransform& settings = Rect("SettingsBtn", root.transform(), {100, 100});
    settings.gameObject().AddComponent<engine::Image>();
    auto& button = settings.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& key = Rect("KeyPicked", root.transform(), {50, 50});
    auto& keyImage = key.gameObject().AddComponent<engine::Image>();
    // Off at the start, so the active check after PickupKey shows that the pickup turned it on.
    key.gameObject().SetActive(false);
    engine::RectTransform& counter = Rect("KeyCounter", root.transform(), {50, 50});
    // Away from both pickup points, so the last position check can pass only if the key really
    // travelled to the counter.
    counter.SetAnchoredPosition({400, 800});
    Main& main = root.gameObject().AddComponent<Main>();
    main.mainContainer = &panel;
    main.settingsBtn = &settings.gameObject();
    main.keyPicked = &keyImage;
    main.keyCounter = &counter;
    main.keyScaleDuration = 0.2f;
    main.keyTranslateDuration = 0.5f;
    root.gameObject().SetActive(true);

    int settingsRequests = 0;
    Main::OnSettingsRequest().Subscribe([&] { ++settingsRequests; });
    button.OnPointerClick({});
    EXPECT_EQ(settingsRequests, 1);
    Main::SettingsBtn(false);
    EXPECT_FALSE(settings.gameObject().activeSelf());

    int keys = 0;
    Main::OnGetKey().Subscribe([&] { ++keys; });
    main.PickupKey({100, 200, 0});
    EXPECT_TRUE(key.gameObject().activeSelf());
    EXPECT_NEAR(key.ScreenPosition().x, 100, 0.01f);
    EXPECT_TRUE(main.isKeyAnimationPlaying);
    Seconds(0.3f);
    main.PickupKey({300, 200, 0});  // the first is still flying: it counts now
    EXPECT_EQ(keys, 1);
    // This wait reaches 0.3 + 0.8 = 1.1 s, between the end of the first pickup near 0.95 s and
    // that of the second near 0.3 + 0.95 = 1.25 s. Changing either duration or wait moves these
    // points and can break the counts.
    Seconds(0.8f);  // the first ends (0.2 + 0.25 + 0.5 s and a few frames)
    EXPECT_EQ(keys, 2);
    EXPECT_FALSE(main.isKeyAnimationPlaying);  // cleared by whichever ends first
    // Reaches 1.6 s, past the second end. Two overlapping pickups therefore raise three events:
    // one when the second starts and one as each animation ends.
    Seconds(0.5f);
    EXPECT_EQ(keys, 3);
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_NEAR(key.ScreenPosition().x, counter.ScreenPosition().x, 0.01f);
}

TEST_F(ScreenTest, ADestroyedScreenIsNotCalledByButtonsThatOutliveIt) {
    // The buttons stand beside the screens, so they live on when the screens go.
    auto button = [&](const std::string& name) -> engine::Button& {
        engine::RectTransform& r = Rect(name, {100, 100});
        r.gameObject().AddComponent<engine::Image>();
        return r.gameObject().AddComponent<engine::Button>();
    };
    engine::Button& play = button("Play");
    engine::Button& shop = button("ShopBtn");
    engine::Button& back = button("Back");
    engine::Button& settings = button("Settings");

    auto& menu = Rect("MainMenu", {1080, 1920}).gameObject();
    menu.SetActive(false);
    auto& menuScreen = menu.AddComponent<UI::Canvas::MainMenu>();
    menuScreen.playButton = &play;
    menuScreen.shopButton = &shop;
    auto& shopObject = Rect("Shop", {1080, 1920}).gameObject();
    shopObject.SetActive(false);
    shopObject.AddComponent<UI::Canvas::Shop>().backButton = &back;
    auto& mainObject = Rect("Main", {1080, 1920}).gameObject();
    mainObject.SetActive(false);
    mainObject.AddComponent<Main>().settingsBtn = &settings.gameObject();
    for (engine::GameObject* go : {&menu, &shopObject, &mainObject}) go->SetActive(true);

    int requests = 0;
    // Scoped, because the events are static while the handlers refer to a local counter: each
    // subscription ends with the test.
    engine::ScopedSubscription<> playRequest(UI::Canvas::MainMenu::OnPlayRequest(),
                                             [&] { ++requests; });
    engine::ScopedSubscription<> shopRequest(UI::Canvas::MainMenu::OnShopRequest(),
                                             [&] { ++requests; });
    engine::ScopedSubscription<> exitRequest(UI::Canvas::Shop::OnExitRequest(),
                                             [&] { ++requests; });
    engine::ScopedSubscription<> settingsRequest(Main::OnSettingsRequest(), [&] { ++requests; });
    const std::vector<engine::Button*> buttons{&play, &shop, &back, &settings};
    // One click on each button must give exactly four requests. Without this proof that the wiring
    // works, an unchanged count after the screens are destroyed would mean nothing.
    for (engine::Button* b : buttons) b->OnPointerClick({});
    ASSERT_EQ(requests, 4);

    engine::Destroy(menu);
    engine::Destroy(shopObject);
    engine::Destroy(mainObject);
    Frames(1);
    // Invokes the click events directly, so any listener a screen left behind would run here and
    // either raise the count above 4 or touch a destroyed object.
    for (engine::Button* b : buttons) b->onClick.Invoke();
    EXPECT_EQ(requests, 4);
}

}  // namespace
}  // namespace uitest
