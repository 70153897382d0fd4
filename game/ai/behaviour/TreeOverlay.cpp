/*
 * Builds a dark panel with one text over the game and rewrites that text while it shows. Each
 * frame Update reads the two keys and, when visible, ends in Refresh, which asks Shown for a
 * runner and joins the lines of DescribeTree. The chosen runner, the panel and the text are held
 * as Refs and tested before use, since a scene load can take the character away.
 */
#include "game/ai/behaviour/TreeOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/ai/behaviour/TreeDump.h"

namespace BehaviourTreeSystem::Runtime::Core {

TreeOverlay& TreeOverlay::Create() {
    auto& root = engine::GameObject::Create("TreeOverlay");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 1000;  // over every screen of the game

    auto& panel = engine::GameObject::Create("Panel", root.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0.35f});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& back = panel.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.7f};
    back.raycastTarget = false;  // the game underneath keeps its touches

    auto& label = engine::GameObject::Create("Text", panel.transform());
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({-40, -40});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(26);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.color = engine::Color::White();
    text.raycastTarget = false;

    auto& overlay = root.AddComponent<TreeOverlay>();
    overlay.panel_ = &panel;
    overlay.text_ = &text;
    // Only the panel is switched off: root, which carries this component, stays active so that
    // Update can still read the toggle key.
    panel.SetActive(false);
    return overlay;
}

void TreeOverlay::SetVisible(bool visible) {
    visible_ = visible;
    if (auto* panel = panel_.Get()) panel->SetActive(visible);
    if (visible) Refresh();
}

BehaviourTreeRunner* TreeOverlay::Shown() {
    // An unset or lost runner is replaced by the first one found, so a choice sticks until that
    // character goes.
    if (!shown_) {
        const auto runners = AllRunners();
        shown_ = runners.empty() ? nullptr : runners.front();
    }
    return shown_.Get();
}

void TreeOverlay::ShowNext() {
    const auto runners = AllRunners();
    if (runners.empty()) {
        shown_ = nullptr;
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        // The step wraps round: with three runners and the last one shown, (2 + 1) % 3 gives 0.
        // When the shown one is not in the list, next stays 0 and the first is taken.
        if (runners[i] == shown_.Get()) next = (i + 1) % runners.size();
    }
    shown_ = runners[next];
    Refresh();
}

const std::string& TreeOverlay::Shows() const {
    // The returned reference must outlive the call, hence a static string for the case of a
    // missing text.
    static const std::string none;
    return text_ ? text_->text() : none;
}

void TreeOverlay::Refresh() {
    engine::Text* text = text_.Get();
    if (!text) return;
    std::string shown;
    if (BehaviourTreeRunner* runner = Shown()) {
        for (const auto& line : DescribeTree(*runner)) shown += line + "\n";
    } else {
        shown = "no character has a behaviour tree\n";
    }
    shown += std::string("[") + kToggleKey + "] hide  [" + kNextKey + "] next character";
    text->SetText(std::move(shown));
}

void TreeOverlay::Update() {
    if (engine::Input::GetKeyDown(kToggleKey)) SetVisible(!visible_);
    if (!visible_) return;
    if (engine::Input::GetKeyDown(kNextKey)) ShowNext();
    // Rewritten on each visible frame, as node states change from tick to tick.
    Refresh();
}

void InstallTreeOverlay([[maybe_unused]] engine::Engine& engine) {
#if BRISKO_DEV_BUILD
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene, [] { TreeOverlay::Create(); });
#endif
}

}  // namespace BehaviourTreeSystem::Runtime::Core
