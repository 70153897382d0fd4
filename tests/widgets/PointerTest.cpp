// Hit testing and pointer events: the topmost widget in drawing order takes the finger, canvas
// groups that block no raycasts let it through, non-interactable groups and buttons do not
// click, and a click needs the release over the pressed button. Also the draw list's opacity,
// fills and order, and the automation click by path.
#include "engine/core/Input.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/WidgetAutomation.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using engine::Vector2;

class PointerTest : public WidgetTest {
protected:
    PointerTest() {
        // The scene holds the event system; the fixture keeps a plain pointer to drive it
        // directly.
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    // Screen point of the canvas-unit offset from the centre (1080x1920 screen, scale 1).
    static Vector2 At(Vector2 offset) { return Vector2(540, 960) + offset; }
    // Press and release at one point, handled at once and without a frame in between.
    void Tap(Vector2 point) {
        events->PointerDown(point);
        events->PointerUp(point);
    }
    engine::EventSystem* events = nullptr;
};

TEST_F(PointerTest, TopmostWidgetInDrawOrderTakesTheClick) {
    int back = 0, front = 0;
    auto& backButton = ButtonAt("Back", canvasObject->transform(), {0, 0}, {400, 400});
    backButton.onClick.Subscribe([&] { ++back; });
    // Front is centred at 100 and 200 wide, so it covers 0 to 200 across, while Back covers -200
    // to 200. The point at 150 lies in both, and the one at -150 in Back alone.
    auto& frontButton = ButtonAt("Front", canvasObject->transform(), {100, 0}, {200, 200});
    frontButton.onClick.Subscribe([&] { ++front; });

    Tap(At({150, 0}));   // both overlap here; Front is drawn later
    Tap(At({-150, 0}));  // only Back
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);

    // Canvases draw, and are hit, in sorting order, whatever their creation order.
    auto& overlayObject = engine::GameObject::Create("Overlay");
    overlayObject.AddComponent<engine::RectTransform>();
    auto& overlay = overlayObject.AddComponent<engine::Canvas>();
    // A plain image without a button. It can't be clicked but still takes the finger, so the
    // button beneath gets nothing.
    ImageAt("Blocker", overlayObject.transform(), {-150, 0}, {100, 100});
    overlay.sortingOrder = -1;
    Tap(At({-150, 0}));
    EXPECT_EQ(back, 2);  // the overlay lies below
    // The new order counts from the next tap on, without a frame in between.
    overlay.sortingOrder = 1;
    Tap(At({-150, 0}));
    EXPECT_EQ(back, 2);  // now its image takes the finger
    EXPECT_EQ(events->RaycastAll(At({-150, 0})).front()->gameObject().GetName(), "Blocker");
}

TEST_F(PointerTest, CanvasGroupsDecideWhatIsHitAndWhatClicks) {
    // The counts are those after one tap in the centre, where the panel's button covers Back. A
    // group that is not interactable still takes the finger, so neither button clicks. In the last
    // case the panel's group refuses both, but the button's own group ignores it and decides with
    // its default settings.
    struct Case {
        const char* name;
        bool blocksRaycasts, interactable, ignoreParent, childGroup;
        int backClicks, panelClicks;
    };
    // The panel's button lies over the back button; the group sits on the panel.
    const Case cases[] = {
        {"plain", true, true, false, false, 0, 1},
        {"not interactable: hit but no click", true, false, false, false, 0, 0},
        {"no raycasts: the finger goes through", false, true, false, false, 1, 0},
        {"child group ignoring the parent's", false, false, true, true, 0, 1},
    };
    for (const Case& c : cases) {
        int back = 0, panelClicks = 0;
        auto& backButton = ButtonAt("Back", canvasObject->transform(), {0, 0}, {400, 400});
        backButton.onClick.Subscribe([&] { ++back; });
        auto& panel = Rect("Panel", {0, 0}, {300, 300});
        auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        auto& button = ButtonAt("Button", panel.transform(), {0, 0}, {200, 200});
        button.onClick.Subscribe([&] { ++panelClicks; });
        // ignoreParent has an effect only together with childGroup, since it is set on the group
        // added here.
        if (c.childGroup) {
            auto& own = button.gameObject().AddComponent<engine::CanvasGroup>();
            own.ignoreParentGroups = c.ignoreParent;
        }
        Tap(At({0, 0}));
        EXPECT_EQ(back, c.backClicks) << c.name;
        EXPECT_EQ(panelClicks, c.panelClicks) << c.name;
        // The handlers refer to the counters of this pass, so both buttons must be gone before the
        // counters are. The panel takes its own button with it.
        engine::DestroyImmediate(backButton.gameObject());
        engine::DestroyImmediate(panel.gameObject());
    }
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedButton) {
    int a = 0, b = 0;
    ButtonAt("A", canvasObject->transform(), {-200, 0}, {100, 100}).onClick.Subscribe([&] { ++a; });
    ButtonAt("B", canvasObject->transform(), {200, 0}, {100, 100}).onClick.Subscribe([&] { ++b; });
    events->PointerDown(At({-200, 0}));
    EXPECT_EQ(events->pressed()->GetName(), "A");
    events->PointerUp(At({200, 0}));  // dragged off A onto B
    EXPECT_EQ(a + b, 0);

    // Through the input queue, as the platform feeds it.
    engine::Input::PushTouchDown(At({200, 0}));
    engine.Step(1.0f / 60);
    engine::Input::PushTouchUp();
    engine.Step(1.0f / 60);
    EXPECT_EQ(b, 1);

    // A finger down and up between two frames is still a press and its release.
    engine::Input::PushTouchDown(At({200, 0}));
    engine::Input::PushTouchUp();
    engine.Step(1.0f / 60);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(events->pressed(), nullptr);
    // So is a quick tap on A that follows the release of a finger held on B.
    engine::Input::PushTouchDown(At({200, 0}));
    engine.Step(1.0f / 60);
    engine::Input::PushTouchUp();
    engine::Input::PushTouchDown(At({-200, 0}));
    engine::Input::PushTouchUp();
    engine.Step(1.0f / 60);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(a, 1);
}

TEST_F(PointerTest, DisabledOrNonInteractableButtonsDoNotClick) {
    int clicks = 0;
    auto& button = ButtonAt("B", canvasObject->transform(), {0, 0}, {100, 100});
    button.onClick.Subscribe([&] { ++clicks; });
    button.interactable = false;
    Tap(At({0, 0}));
    button.interactable = true;
    // An inactive object is not hit at all, whereas the button above was active but refused to
    // click.
    button.gameObject().SetActive(false);
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    button.gameObject().SetActive(true);
    // The handler subscribed at the start still works after both switches, so nothing has to be
    // subscribed again.
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DrawListCarriesOpacityFillAndOrder) {
    auto& panel = Rect("Panel", {0, 0}, {400, 400});
    panel.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& inner = Rect("Inner", panel.transform(), {0, 0}, {300, 300});
    inner.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& ring = ImageAt("Ring", inner.transform(), {0, 0}, {100, 100});
    ring.type = engine::ImageType::Filled;
    // Out of range on purpose: the draw list must carry it clamped to 1, while the component
    // accepts the value as given.
    ring.fillAmount = 1.7f;
    auto& solo = Rect("Solo", panel.transform(), {0, 0}, {10, 10});
    auto& own = solo.gameObject().AddComponent<engine::CanvasGroup>();
    // Cuts off the panel's 0.5, so the opacity is 0.9 and not 0.45.
    own.ignoreParentGroups = true;
    own.alpha = 0.9f;
    solo.gameObject().AddComponent<engine::Image>().sprite = "coin";
    ImageAt("Off", panel.transform(), {0, 0}, {10, 10}).gameObject().SetActive(false);

    engine::UiDrawList list;
    engine::Canvas::BuildAll(list);
    // Panel and Inner have no image and Off is inactive, which leaves Ring and Solo in hierarchy
    // order. The count is asserted because the items are indexed below.
    ASSERT_EQ(list.items.size(), 2u);
    // Opacities of nested groups multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list.items[0].opacity, 0.25f);
    EXPECT_TRUE(list.items[0].filled);
    EXPECT_FLOAT_EQ(list.items[0].fillAmount, 1.0f);
    // Corners are in screen pixels: the centre (540, 960) less and plus half of 100.
    EXPECT_EQ(list.items[0].min, Vector2(490, 910));
    EXPECT_EQ(list.items[0].max, Vector2(590, 1010));
    EXPECT_FLOAT_EQ(list.items[1].opacity, 0.9f);
    EXPECT_EQ(list.items[1].sprite, "coin");
}

TEST_F(PointerTest, AutomationClickPressesOnlyVisibleInteractableButtons) {
    int clicks = 0;
    auto& panel = Rect("Panel", {0, 0}, {400, 400});
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    auto& button = ButtonAt("Play", panel.transform(), {0, 0}, {100, 100});
    button.onClick.Subscribe([&] { ++clicks; });
    // Exists but has no button, which tells that error from a path that leads nowhere. It also
    // lies over the middle of Play, and the click below still counts, so the automation does not
    // ask which widget is topmost there.
    ImageAt("Picture", panel.transform(), {0, 0}, {10, 10});

    std::string error;
    EXPECT_TRUE(engine::ClickButtonAt("Canvas/Panel/Play", error)) << error;
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* path;
        // Puts one obstacle in the way. An inactive panel and a group with zero alpha both count
        // as not visible.
        std::function<void()> arrange;
        const char* expect;
    };
    const Case cases[] = {
        {"Canvas/Panel/Nope", [] {}, "no object at \"Canvas/Panel/Nope\""},
        {"Canvas/Panel/Picture", [] {}, "has no enabled button"},
        {"Canvas/Panel/Play", [&] { button.interactable = false; }, "is not interactable"},
        {"Canvas/Panel/Play", [&] { group.interactable = false; }, "is not interactable"},
        {"Canvas/Panel/Play", [&] { group.alpha = 0; }, "is not visible"},
        {"Canvas/Panel/Play", [&] { panel.gameObject().SetActive(false); }, "is not visible"},
    };
    for (const Case& c : cases) {
        // Everything an earlier case may have changed is reset first, so each failure has a single
        // cause.
        button.interactable = true;
        group.interactable = true;
        group.alpha = 1;
        panel.gameObject().SetActive(true);
        c.arrange();
        // Cleared so that a message left from the case before can't satisfy the search.
        error.clear();
        EXPECT_FALSE(engine::ClickButtonAt(c.path, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    // Still the one click from the start: a refused call must not run the handler.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace widgettest
