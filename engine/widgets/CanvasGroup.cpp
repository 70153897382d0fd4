/*
 * Holds a group's opacity and switches and works out what the groups from an object upwards add up
 * to. The three static queries share one walk towards the root: opacity multiplies along the way,
 * while the two switches stop at the first enabled group that says no.
 */
#include "engine/widgets/CanvasGroup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `visit`
// returns false to stop early.
template <class F>
void WalkGroups(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Tested after the visit, so a group that ignores its parents still contributes its
            // own values.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    // The assignment doubles as the walk's continue flag: false ends it and stays in `ok`. With no
    // enabled group the answer is true.
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
