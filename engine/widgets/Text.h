// A text in its rectangle: a face of the font manifest with a size in canvas units, colour,
// alignment, wrapping, best fit and the rich-text tags the game uses (<color=...>, <b>,
// <mspace=...>). Glyphs are laid out in screen pixels, so they stay crisp at any canvas scale.
// `material` names a text effect of the manifest (shadow, outline), drawn under the glyphs.
#pragma once

#include <string>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/UiFonts.h"

namespace engine {

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Graphic, public ILayoutElement {
public:
    std::string text;
    FontRef font;         // empty face: the selected language's default face
    float fontSize = 36;  // canvas units per em
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    bool autoSize = false;  // best fit between minSize and maxSize
    float minSize = 18;
    float maxSize = 72;
    float lineSpacing = 1;
    std::string material;  // text effect name in the font manifest; empty: none

    void Fields(FieldVisitor& v) override;

    void SetText(std::string value) { text = std::move(value); }
    void Populate(UiDrawList& out, float opacity) override;

    // Layout in the own rectangle, in canvas units (measuring; no atlas).
    [[nodiscard]] TextLayoutResult Measure() const;
    // Width of the text on one line and height of the block wrapped to the current width.
    [[nodiscard]] Vector2 PreferredSize() const;
    [[nodiscard]] float GetMinSize(int) const override { return 0; }
    [[nodiscard]] float GetPreferredSize(int axis) const override { return PreferredSize()[axis]; }

private:
    [[nodiscard]] TextLayoutSettings Settings(const Rect& rect, float scale) const;

    // The last screen layout: text that has not changed on a rect that has not moved is not laid
    // out again, so a steady interface draws without allocating.
    struct LayoutCache {
        std::string text;
        TextLayoutSettings settings;
        const Font* face = nullptr;
        const GlyphAtlas* atlas = nullptr;
        TextLayoutResult layout;
        bool valid = false;
    };
    LayoutCache cache_;

    // The last measured preferred size: groups and fitters ask for it on every pass, once per
    // axis, and each measure is a full (allocating) text layout.
    struct MeasureCache {
        std::string text;
        TextLayoutSettings settings;
        const Font* face = nullptr;
        Vector2 size{0, 0};
        bool valid = false;
    };
    mutable MeasureCache measured_;
};

}  // namespace engine
