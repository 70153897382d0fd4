/*
 * Stores the fixed sizes of an object and works out which size the object reports to layout code.
 * Reported walks the object's enabled components for both size queries, and the preferred size is
 * then raised to the minimum. A changed setting marks the object's rectangle, if it has one.
 */
#include "engine/widgets/LayoutElement.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void LayoutElement::Fields(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout_);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
}

void LayoutElement::Changed() {
    if (auto* r = GetComponent<RectTransform>()) r->MarkReportedSizeDirty();
}

template <class T>
void LayoutElement::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    Change(ignoreLayout_, value);
}
void LayoutElement::SetMinWidth(float value) {
    Change(minWidth_, value);
}
void LayoutElement::SetMinHeight(float value) {
    Change(minHeight_, value);
}
void LayoutElement::SetPreferredWidth(float value) {
    Change(preferredWidth_, value);
}
void LayoutElement::SetPreferredHeight(float value) {
    Change(preferredHeight_, value);
}

float LayoutElement::GetMinSize(int axis) const {
    return axis == 0 ? minWidth_ : minHeight_;
}
float LayoutElement::GetPreferredSize(int axis) const {
    return axis == 0 ? preferredWidth_ : preferredHeight_;
}

namespace {
// The first enabled LayoutElement with a value of 0 or more wins outright, even over a larger size
// already found: 80 beats a text's 120. With -1 it is passed over and the largest of the others
// counts.
template <class F>
float Reported(const GameObject& object, F&& read) {
    float best = 0;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* fixed = dynamic_cast<const LayoutElement*>(c.get())) {
            const float v = read(*fixed);
            if (v >= 0) return v;
            continue;
        }
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) best = std::max(best, read(*e));
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const GameObject& object, int axis) {
    return Reported(object, [axis](const ILayoutElement& e) { return e.GetMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const GameObject& object, int axis) {
    // The two sizes may come from different components. A layout group reports its content as its
    // minimum too, so preferredWidth 80 beside a group 150 wide still gives 150, unless minWidth
    // is set to 80 or less, but not negative.
    const float preferred =
        Reported(object, [axis](const ILayoutElement& e) { return e.GetPreferredSize(axis); });
    return std::max(preferred, GetMinSize(object, axis));
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    const auto* e = object.GetComponent<LayoutElement>();
    // Disabling the element also ends the skipping, so groups place the object again.
    return e && e->enabled() && e->ignoreLayout();
}

}  // namespace engine
