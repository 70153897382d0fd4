/*
 * Counts the templates that are set when the callback matching the chosen moment runs; the other
 * callbacks leave the last count as it was.
 */
#include "game/toolkit/motion/AutoInstantiate.h"

#include "engine/content/FieldVisitor.h"

void AutoInstantiate::Walk(Moment now) {
    if (now != moment) return;
    walked_ = 0;
    for (const auto& p : prefabs) {
        if (p) ++walked_;
    }
}

void AutoInstantiate::Fields(engine::FieldVisitor& v) {
    v.Field("prefabs", prefabs);
    v.Field("moment", moment);
    v.Field("inOrder", inOrder);
}
