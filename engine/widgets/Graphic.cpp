/*
 * Hands the shared widget fields to the visitor and looks up the RectTransform on the same object,
 * where rectTransform() throws a GameError if it is missing.
 */
#include "engine/widgets/Graphic.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) throw GameError("Interface widget without a RectTransform: " + gameObject().GetPath());
    return *r;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    const RectTransform* r = GetComponent<RectTransform>();
    // Without a rectangle the widget is not hit, and nothing is thrown.
    return r && r->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
