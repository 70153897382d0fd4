/*
 * Turns a string and its font settings into glyph draw items, and reports a preferred size to
 * layout. The setters share one path that marks layout only when a value differs. Measuring works
 * in canvas units at scale 1, while drawing lays the text out again in screen pixels, so each
 * keeps its own cache. A cached result is reused as long as the text, the settings and the font
 * face are unchanged.
 */
#include "engine/widgets/Text.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignment_);
    v.Field("wrap", wrap_);
    v.Field("richText", richText_);
    v.Field("autoSize", autoSize_);
    v.Field("minSize", minSize_);
    v.Field("maxSize", maxSize_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("material", material);
}

void Text::ReportedSizeChanged() {
    if (auto* r = GetComponent<RectTransform>()) r->MarkReportedSizeDirty();
}

// Comparing first lets callers set the same value every frame without triggering a layout. The
// field is written before the report, so whatever reads it next sees the new value.
template <class T>
void Text::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    ReportedSizeChanged();
}

void Text::SetText(std::string value) {
    Change(text_, std::move(value));
}
void Text::SetFont(FontRef value) {
    Change(font_, std::move(value));
}
void Text::SetFontSize(float value) {
    Change(fontSize_, value);
}
void Text::SetAlignment(TextAnchor value) {
    Change(alignment_, value);
}
void Text::SetWrap(bool value) {
    Change(wrap_, value);
}
void Text::SetRichText(bool value) {
    Change(richText_, value);
}
void Text::SetAutoSize(bool value) {
    Change(autoSize_, value);
}
void Text::SetMinSize(float value) {
    Change(minSize_, value);
}
void Text::SetMaxSize(float value) {
    Change(maxSize_, value);
}
void Text::SetLineSpacing(float value) {
    Change(lineSpacing_, value);
}

TextLayoutSettings Text::Settings(const Rect& rect, float scale) const {
    TextLayoutSettings s;
    s.fontSize = fontSize_ * scale;
    s.unitScale = scale;
    s.color = color;
    s.bold = font_.bold;
    // The alignment counts through rows of three, horizontal position first: value 5 gives 5 % 3 =
    // 2 across and 5 / 3 = 1 down.
    const int a = static_cast<int>(alignment_);
    s.horizontal = static_cast<HorizontalAlignment>(a % 3);
    s.vertical = static_cast<VerticalAlignment>(a / 3);
    s.rect = {rect.x, rect.y, rect.width, rect.height};
    s.wrap = wrap_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.autoSize = autoSize_;
    s.minSize = minSize_ * scale;
    s.maxSize = maxSize_ * scale;
    return s;
}

TextLayoutResult Text::Measure() const {
    const RectTransform* r = GetComponent<RectTransform>();
    const Rect rect = r ? r->rect() : Rect{};
    return TextLayout::Layout(text_, Settings(rect, 1.0f), UiFonts::Face(font_.face));
}

Vector2 Text::PreferredSize() const {
    const RectTransform* r = GetComponent<RectTransform>();
    const Rect rect = r ? r->rect() : Rect{};
    TextLayoutSettings settings = Settings(rect, 1.0f);
    settings.color = Color::White();  // the colour never changes the size; a fade must not measure
    const Font& face = UiFonts::Face(font_.face);
    // The cache is filled from a const method. Its key holds the settings with the rectangle in
    // them, so a resize measures again, while a colour change does not because the colour was set
    // to white above.
    MeasureCache& m = measured_;
    if (!m.valid || m.face != &face || m.text != text_ || !(m.settings == settings)) {
        m.size = TextLayout::Layout(text_, settings, face).preferredSize;
        m.text = text_;
        m.settings = settings;
        m.face = &face;
        m.valid = true;
    }
    return m.size;
}

void Text::Populate(UiDrawList& out, float opacity) {
    if (text_.empty()) return;
    const RectTransform& r = rectTransform();
    const Rect screen = r.ScreenRect();
    const float unitHeight = r.height();
    // Guards the division below; a text with no height in its own units or on screen emits
    // nothing.
    if (unitHeight <= 0 || screen.height <= 0) return;
    // Pixels per canvas unit: a rectangle 40 units high that covers 80 pixels gives 2, so a font
    // size of 20 is laid out at 40.
    const float scale = screen.height / unitHeight;
    const Font& face = UiFonts::Face(font_.face);
    GlyphAtlas& atlas = UiFonts::Atlas();
    const TextLayoutSettings settings = Settings(screen, scale);
    // The atlas is part of this key because the quads refer to its pages. Opacity is not, so
    // fading through it reuses the layout; a changed colour is in the settings and lays out again.
    if (!cache_.valid || cache_.face != &face || cache_.atlas != &atlas || cache_.text != text_ ||
        !(cache_.settings == settings)) {
        cache_.layout = TextLayout::Layout(text_, settings, face, &atlas);
        cache_.text = text_;
        cache_.settings = settings;
        cache_.face = &face;
        cache_.atlas = &atlas;
        cache_.valid = true;
    }
    const TextLayoutResult& layout = cache_.layout;
    out.atlas = &atlas;

    auto emit = [&](Vector2 offset, const Color* tint) {
        for (const GlyphQuad& q : layout.quads) {
            UiDrawItem item;
            item.kind = UiDrawKind::Glyph;
            item.min = q.min + offset;
            item.max = q.max + offset;
            // Atlas v runs top to bottom; the draw item's uv is bottom-left to top-right.
            item.uvMin = {q.u0, q.v1};
            item.uvMax = {q.u1, q.v0};
            item.atlasPage = q.page;
            // A tint replaces the glyph's colour but keeps its fade: tint alpha 0.5 on a glyph
            // with alpha 0.5 gives 0.25.
            item.color = tint ? Color{tint->r, tint->g, tint->b, tint->a * q.color.a} : q.color;
            item.opacity = opacity;
            out.items.push_back(std::move(item));
        }
    };
    if (!material.empty()) {
        const auto& effects = UiFonts::Manifest().Effects();
        // A material name missing from the manifest adds no effect, and the text is still emitted
        // plain.
        if (const auto it = effects.find(material); it != effects.end()) {
            const TextEffect& e = it->second;
            if (e.outlineWidth > 0 && e.outlineColor.a > 0) {
                const float w = e.outlineWidth * scale;
                // The outline is four tinted copies of all glyphs, shifted right, left, up and
                // down by the width in pixels.
                for (Vector2 d : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}})
                    emit(d, &e.outlineColor);
            }
            if (e.shadowColor.a > 0) emit(e.shadowOffset * scale, &e.shadowColor);
        }
    }
    // The untinted glyphs are appended last, after the outline and shadow copies, so drawing in
    // list order puts them on top.
    emit({0, 0}, nullptr);
}

}  // namespace engine
