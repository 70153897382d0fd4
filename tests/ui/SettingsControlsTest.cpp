// The settings screen's controls on their own: toggles and what they show, the vibration
// handler's haptic order, the quality level chosen by processor speed, the legal link buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/platform/Haptics.h"
#include "engine/widgets/Image.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/QualityManager.h"
#include "game/ui/canvas/Settings.h"
#include "game/ui/settings/BtnExternalLink.h"
#include "game/ui/settings/ToggleTick.h"
#include "game/ui/settings/ToggleTwoButtons.h"
#include "tests/support/AssetFactory.h"

namespace {

// Checks each settings control alone, several of them through a table of inputs and expected
// results. Tests that make objects or change engine settings first build an engine of their own,
// so no state passes between them. Listeners write into a local list or counter, and comparing a
// whole list checks values, order and number of calls together. Controls are driven by their own
// setters and handlers or by their button's click event, with no screen around them.
TEST(QualityManager, ProcessorSpeedChoosesTheFirstLevel) {
    // The pairs 1299/1300 and 1599/1600 pin the two limits: below 1300 gives level 0, from 1300
    // level 1, from 1600 level 2. An unknown speed takes the middle level.
    const struct {
        std::optional<int> mhz;
        int level;
    } cases[] = {{800, 0},  {1299, 0}, {1300, 1}, {1400, 1},
                 {1599, 1}, {1600, 2}, {3200, 2}, {std::nullopt, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(QualityManager::LevelForProcessor(c.mhz), c.level)
            << (c.mhz ? std::to_string(*c.mhz) : "unknown");
    }
}

TEST(QualitySettings, LevelsOutsideTheListAreClampedAndAnnouncedOnce) {
    engine::Engine engine;
    std::vector<int> changes;
    engine::QualitySettings::OnChanged().Subscribe([&](int level) { changes.push_back(level); });
    // The level is clamped before it is compared with the current one. Starting at 2, 99 becomes 2
    // and changes nothing, nor does 2; -3 becomes 0 and is announced; 0 is then no change; 1 is
    // announced.
    for (const int level : {99, 2, -3, 0, 1}) engine::QualitySettings::SetLevel(level);
    EXPECT_EQ(changes, (std::vector<int>{0, 1})) << "99 and 2 are high (the start), -3 is low";
    EXPECT_FALSE(engine::QualitySettings::Preset(0).outlines);
    EXPECT_EQ(engine::QualitySettings::Preset(1).msaaSamples, 0);
    EXPECT_NE(engine::QualitySettings::Preset(2).msaaSamples, 0);
}

TEST(ToggleTick, ShowsItsStateWithoutNotifying) {
    engine::Engine engine;
    engine::GameObject& root = engine::GameObject::Create("Toggle");
    engine::GameObject& on = engine::GameObject::Create("On", root.transform());
    engine::GameObject& off = engine::GameObject::Create("Off", root.transform());
    auto& toggle = root.AddComponent<UI::ToggleTick>();
    toggle.activeGo = &on;
    toggle.inactiveGo = &off;
    int heard = 0;
    toggle.OnToggle().Subscribe([&](bool) { ++heard; });
    // Goes to true and back, so each of the two objects is seen both switched on and switched off.
    for (const bool value : {false, true, false}) {
        toggle.SetWithoutNotification(value);
        EXPECT_EQ(on.activeSelf(), value);
        EXPECT_EQ(off.activeSelf(), !value);
    }
    EXPECT_EQ(heard, 0);
}

TEST(BaseToggleComponent, ItsButtonTogglesAndCodeListenersHearFirst) {
    engine::Engine engine;
    engine::GameObject& root = engine::GameObject::Create("Toggle");
    root.SetActive(false);
    auto& button = root.AddComponent<engine::Button>();
    auto& toggle = root.AddComponent<UI::BaseToggleComponent>();
    // Set while the object is off, so the toggle already knows its button when activation runs its
    // creation step.
    toggle.button = &button;
    root.SetActive(true);
    std::vector<std::string> heard;
    // Subscribed before the code listener on purpose: the order in the result then comes from the
    // toggle and not from the order of subscription.
    toggle.OnEditorToggle.Subscribe(
        [&](bool v) { heard.push_back("editor " + std::to_string(v)); });
    toggle.OnToggle().Subscribe([&](bool v) { heard.push_back("code " + std::to_string(v)); });
    button.onClick.Invoke();
    button.onClick.Invoke();
    // The toggle starts true, so the first click reports 0 and the second 1, std::to_string
    // writing a bool as a digit. Each click reaches the code listener and then the editor one.
    EXPECT_EQ(heard, (std::vector<std::string>{"code 0", "editor 0", "code 1", "editor 1"}));
    EXPECT_TRUE(toggle.Value());
}

TEST(ToggleTwoButtons, ColoursTheSideOfTheCurrentState) {
    // The left side is active exactly when value and revert differ: true with false lights the
    // left, true with true lights the right.
    const struct {
        bool value;
        bool revert;
        bool leftActive;
    } cases[] = {
        {true, false, true}, {false, false, false}, {true, true, false}, {false, true, true}};
    for (const auto& c : cases) {
        // A new engine for each case, so no object or colour of the previous case remains.
        engine::Engine engine;
        engine::GameObject& root = engine::GameObject::Create("Toggle");
        auto makeButton = [&](const char* name) {
            engine::GameObject& o = engine::GameObject::Create(name, root.transform());
            o.AddComponent<engine::RectTransform>();
            o.AddComponent<engine::Image>();
            return &o.AddComponent<engine::Button>();
        };
        auto& toggle = root.AddComponent<UI::ToggleTwoButtons>();
        toggle.leftButton = makeButton("Left");
        toggle.rightButton = makeButton("Right");
        toggle.revertBool = c.revert;
        toggle.SetWithoutNotification(c.value);
        const auto colour = [](const engine::Ref<engine::Button>& b) {
            return b->gameObject().GetComponent<engine::Image>()->color;
        };
        // Expected colours are read from the toggle itself, so a change of its default colours
        // does not break the test.
        const engine::Color left = c.leftActive ? toggle.activeColor : toggle.inactiveColor;
        const engine::Color right = c.leftActive ? toggle.inactiveColor : toggle.activeColor;
        EXPECT_EQ(colour(toggle.leftButton), left) << c.value << c.revert;
        EXPECT_EQ(colour(toggle.rightButton), right) << c.value << c.revert;
    }
}

TEST(SettingsVibration, SuccessAfterEnablingWarningBeforeDisabling) {
    engine::Engine engine;
    // Vibration() is read from this manager below, so it has to exist before the handler runs.
    auto tunables = testsupport::MakeSingleton<GeneralGameplayManager>("GeneralGameplayManager");
    std::vector<std::string> played;
    // Each entry carries the haptics state at the moment of playing, "+" for enabled and "-" for
    // disabled. That is how the list proves the order: "warning+" was played before haptics went
    // off, "success+" after they came back on.
    engine::Haptics::OnPlayed().Subscribe([&](engine::HapticPattern p) {
        played.push_back(std::string(engine::Haptics::Name(p)) +
                         (engine::Haptics::IsEnabled() ? "+" : "-"));
    });
    UI::Canvas::Settings::OnVibrationToggle(false);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_FALSE(GeneralGameplayManager::Vibration());
    engine::Haptics::Play(engine::HapticPattern::Success);  // disabled: nothing plays
    UI::Canvas::Settings::OnVibrationToggle(true);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_TRUE(GeneralGameplayManager::Vibration());
    EXPECT_EQ(played, (std::vector<std::string>{"warning+", "success+"}));
}

// RecordUrl is a plain function and cannot capture the test's list, so it reaches it through this
// pointer. The pointer must be set before a link is opened.
std::vector<std::string>* opened = nullptr;
bool RecordUrl(const std::string& url) {
    opened->push_back(url);
    return true;
}

TEST(BtnExternalLink, OpensTheChosenPageAndLogsAnIndexOutsideTheList) {
    engine::Engine engine;
    std::vector<std::string> urls;
    opened = &urls;
    UI::BtnExternalLink::SetOpener(&RecordUrl);
    UI::LegalLinks links;
    links.privacyPolicy = "https://a.example/privacy";
    links.termsOfUse = "https://a.example/terms";
    engine::LogCapture log;
    // Taking 1 before 0 shows that the index picks the page, whatever the order of opening. 2 is
    // the first index past the end and -1 the first below the start; both must log and open
    // nothing.
    for (const int index : {1, 0, 2, -1}) {
        // Fields are set before the component wakes, as content loading does.
        engine::GameObject& o = engine::GameObject::Create("Link" + std::to_string(index));
        o.SetActive(false);
        auto& link = o.AddComponent<UI::BtnExternalLink>();
        link.links = &links;
        link.linkUrl = index;
        o.SetActive(true);
        link.OpenLink();
    }
    EXPECT_EQ(urls,
              (std::vector<std::string>{"https://a.example/terms", "https://a.example/privacy"}));
    EXPECT_TRUE(log.Contains("link index 2 is outside the list of 2 links"));
    EXPECT_TRUE(log.Contains("link index -1 is outside the list of 2 links"));
    // The list is a local of this test, so the pointer is cleared before it would dangle.
    opened = nullptr;
}

}  // namespace
