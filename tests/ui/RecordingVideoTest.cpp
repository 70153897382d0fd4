// The promotional capture switches act once, at their start, only while recording.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/ui/recording/RecordingVideo_Canvas.h"
#include "game/ui/recording/RecordingVideo_CorrectRectY.h"
#include "game/ui/recording/RecordingVideo_GameObject.h"
#include "tests/support/AssetFactory.h"

namespace {

// Builds one object per capture switch, runs a single engine step and compares the objects with
// their starting state. The struct carries what Build made over to the checks. With recording on,
// the switches change transparency, height or activity at their start; with it off, the starting
// values must still be there.
struct Switches {
    engine::GameObject* hidden;
    engine::GameObject* shown;
    engine::RectTransform* moved;
    engine::GameObject* off;
};

// Needs a live engine, since it creates objects. The starting values differ from the targets, so
// both a change and its absence can be seen.
Switches Build() {
    auto& hidden = engine::GameObject::Create("Hidden");
    hidden.AddComponent<RecordingVideo_Canvas>();  // no canvas group yet: one is added
    auto& shown = engine::GameObject::Create("Shown");
    // Neither 0 nor 1, so becoming fully visible cannot be mistaken for the value it began with.
    shown.AddComponent<engine::CanvasGroup>().alpha = 0.3f;
    shown.AddComponent<RecordingVideo_Canvas>().inverse = true;
    auto& moved = engine::GameObject::Create("Moved");
    auto& rect = moved.AddComponent<engine::RectTransform>();
    // The x of 12 has to survive; just the y is replaced, giving (12, -250).
    rect.SetAnchoredPosition({12, 34});
    moved.AddComponent<RecordingVideo_CorrectRectY>().yValue = -250;
    auto& off = engine::GameObject::Create("Off");
    off.AddComponent<RecordingVideo_GameObject>();
    return {&hidden, &shown, &rect, &off};
}

TEST(RecordingVideo, SwitchesActAtTheirStartOnlyWhileRecording) {
    for (const bool recording : {true, false}) {
        // A new engine per round keeps the first round's objects out of the second. The tunables
        // are declared after it and so are destroyed before it.
        engine::Engine engine;
        auto tunables = testsupport::MakeSingleton<GeneralGameplayManager>(
            "GeneralGameplayManager",
            [&](GeneralGameplayManager& t) { t.isRecordingVideo = recording; });
        const Switches s = Build();
        // One frame is enough for the switches to run their start.
        engine.Step(1.0f / 60);
        // Looked up after the step, because a group on this object can come only from the switch
        // itself; while not recording it must still be missing.
        const auto* hiddenGroup = s.hidden->GetComponent<engine::CanvasGroup>();
        if (recording) {
            ASSERT_NE(hiddenGroup, nullptr);
            EXPECT_EQ(hiddenGroup->alpha, 0.0f);
            EXPECT_EQ(s.shown->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
            EXPECT_EQ(s.moved->anchoredPosition(), engine::Vector2(12, -250));
            EXPECT_FALSE(s.off->activeSelf());
        } else {
            EXPECT_EQ(hiddenGroup, nullptr);
            EXPECT_EQ(s.shown->GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
            EXPECT_EQ(s.moved->anchoredPosition(), engine::Vector2(12, 34));
            EXPECT_TRUE(s.off->activeSelf());
        }
    }
}

}  // namespace
