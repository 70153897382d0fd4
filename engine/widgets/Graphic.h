// Base of the widgets that draw (images, texts): a colour, whether the pointer can hit it, and
// the hook that appends its draw items. Hit testing uses the widget's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/widgets/UiDrawList.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    // The layout rectangle on the same object (an error when there is none).
    [[nodiscard]] RectTransform& rectTransform() const;
    // Appends this widget's draw items; `opacity` is the product of the canvas groups above.
    virtual void Populate(UiDrawList& out, float opacity) = 0;
    // Whether a screen point hits the widget (its rectangle by default).
    [[nodiscard]] virtual bool HitTest(Vector2 screenPoint) const;
};

}  // namespace engine
