#include "engine/widgets/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

namespace {

void RunAxis(GameObject& object, int axis, bool recurse, bool childrenFirst = false) {
    // The branch's own switches decide: a branch being activated lays out before its objects
    // are marked active in the hierarchy (creation hooks run parents first).
    if (!object.activeSelf()) return;
    if (recurse && childrenFirst) {
        for (Transform* child : object.transform().children())
            RunAxis(child->gameObject(), axis, true, true);
    }
    auto run = [&](ILayoutController& c) {
        if (axis == 0) {
            c.SetLayoutHorizontal();
        } else {
            c.SetLayoutVertical();
        }
    };
    // Fitters size the object itself, so they go before the controllers of its children.
    for (const auto& c : object.components()) {
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled()) run(*f);
    }
    for (const auto& c : object.components()) {
        if (dynamic_cast<ContentSizeFitter*>(c.get()) || !c->enabled()) continue;
        if (auto* l = dynamic_cast<ILayoutController*>(c.get())) run(*l);
    }
    if (!recurse || childrenFirst) return;
    for (Transform* child : object.transform().children()) RunAxis(child->gameObject(), axis, true);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        RunAxis(root.gameObject(), axis, true, true);
        RunAxis(root.gameObject(), axis, true, false);
    }
}

void LayoutRebuilder::RebuildOne(GameObject& object) {
    RunAxis(object, 0, false);
    RunAxis(object, 1, false);
}

}  // namespace engine
