/*
 * Walks the branch below an object recursively and settles each object's layout after those of its
 * children.
 */
#include "game/ui/layout/ContentFitterRefresh.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/RectTransform.h"

namespace {
// An inactive object ends the descent, so its whole subtree is left alone.
void Settle(engine::GameObject& object) {
    // activeSelf: at creation the children are not yet marked active in the hierarchy.
    if (!object.activeSelf()) return;
    for (engine::Transform* child : object.transform().children()) Settle(child->gameObject());
    if (auto* group = object.GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
    }
    // The fitter is rebuilt after the group has placed the children, since its size depends on
    // them.
    if (object.GetComponent<engine::ContentSizeFitter>()) {
        if (auto* r = object.GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    }
}
}  // namespace

void ContentFitterRefresh::RefreshBranch() {
    Settle(gameObject());
}
