// The three promotional capture switches of the interface.
#include "engine/core/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/ui/recording/RecordingVideo_Canvas.h"
#include "game/ui/recording/RecordingVideo_CorrectRectY.h"
#include "game/ui/recording/RecordingVideo_GameObject.h"

namespace {
// The one gate for the three components, read once in each Start: turning the setting on later
// does nothing to an object that has already started.
bool Recording() {
    return GeneralGameplayManager::Instance().isRecordingVideo;
}
}  // namespace

void RecordingVideo_Canvas::Start() {
    if (!Recording()) return;
    auto* group = GetComponent<engine::CanvasGroup>();
    // The group is added only past the gate above, so outside recording the object keeps the
    // components it was built with.
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = inverse ? 1.0f : 0.0f;
}

void RecordingVideo_CorrectRectY::Start() {
    if (!Recording()) return;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, static_cast<float>(yValue)});
    }
}

void RecordingVideo_GameObject::Start() {
    if (Recording()) gameObject().SetActive(false);
}
