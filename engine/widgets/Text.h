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
    std::string material;  // text effect name in the font manifest; empty: none

    // What the layout reads. The setters mark the layout when something reads the text's size.
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const FontRef& font() const { return font_; }  // empty face: the language's
    [[nodiscard]] float fontSize() const { return fontSize_; }   // canvas units per em
    [[nodiscard]] TextAnchor alignment() const { return alignment_; }
    [[nodiscard]] bool wrap() const { return wrap_; }
    [[nodiscard]] bool richText() const { return richText_; }
    [[nodiscard]] bool autoSize() const { return autoSize_; }  // best fit, minSize to maxSize
    [[nodiscard]] float minSize() const { return minSize_; }
    [[nodiscard]] float maxSize() const { return maxSize_; }
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetText(std::string value);
    void SetFont(FontRef value);
    void SetFontSize(float value);
    void SetAlignment(TextAnchor value);
    void SetWrap(bool value);
    void SetRichText(bool value);
    void SetAutoSize(bool value);
    void SetMinSize(float value);
    void SetMaxSize(float value);
    void SetLineSpacing(float value);

    void Fields(FieldVisitor& v) override;

    void Populate(UiDrawList& out, float opacity) override;

    // Layout in the own rectangle, in canvas units (measuring; no atlas).
    [[nodiscard]] TextLayoutResult Measure() const;
    // Width of the text on one line and height of the block wrapped to the current width.
    [[nodiscard]] Vector2 PreferredSize() const;
    [[nodiscard]] float GetMinSize(int) const override { return 0; }
    [[nodiscard]] float GetPreferredSize(int axis) const override { return PreferredSize()[axis]; }

protected:
    void OnEnable() override { ReportedSizeChanged(); }
    void OnDisable() override { ReportedSizeChanged(); }

private:
    [[nodiscard]] TextLayoutSettings Settings(const Rect& rect, float scale) const;
    void ReportedSizeChanged();
    template <class T>
    void Change(T& field, T value);

    std::string text_;
    FontRef font_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool richText_ = true;
    bool autoSize_ = false;
    float minSize_ = 18;
    float maxSize_ = 72;
    float lineSpacing_ = 1;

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
