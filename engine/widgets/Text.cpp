#include "engine/widgets/Text.h"

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("richText", richText);
    v.Field("autoSize", autoSize);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
    v.Field("lineSpacing", lineSpacing);
    v.Field("material", material);
}

TextLayoutSettings Text::Settings(const Rect& rect, float scale) const {
    TextLayoutSettings s;
    s.fontSize = fontSize * scale;
    s.unitScale = scale;
    s.color = color;
    s.bold = font.bold;
    const int a = static_cast<int>(alignment);
    s.horizontal = static_cast<HorizontalAlignment>(a % 3);
    s.vertical = static_cast<VerticalAlignment>(a / 3);
    s.rect = {rect.x, rect.y, rect.width, rect.height};
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.autoSize = autoSize;
    s.minSize = minSize * scale;
    s.maxSize = maxSize * scale;
    return s;
}

TextLayoutResult Text::Measure() const {
    const RectTransform* r = GetComponent<RectTransform>();
    const Rect rect = r ? r->rect() : Rect{};
    return TextLayout::Layout(text, Settings(rect, 1.0f), UiFonts::Face(font.face));
}

Vector2 Text::PreferredSize() const {
    const RectTransform* r = GetComponent<RectTransform>();
    const Rect rect = r ? r->rect() : Rect{};
    TextLayoutSettings settings = Settings(rect, 1.0f);
    settings.color = Color::White();  // the colour never changes the size; a fade must not measure
    const Font& face = UiFonts::Face(font.face);
    MeasureCache& m = measured_;
    if (!m.valid || m.face != &face || m.text != text || !(m.settings == settings)) {
        m.size = TextLayout::Layout(text, settings, face).preferredSize;
        m.text = text;
        m.settings = settings;
        m.face = &face;
        m.valid = true;
    }
    return m.size;
}

void Text::Populate(UiDrawList& out, float opacity) {
    if (text.empty()) return;
    const RectTransform& r = rectTransform();
    const Rect screen = r.ScreenRect();
    const float unitHeight = r.height();
    if (unitHeight <= 0 || screen.height <= 0) return;
    const float scale = screen.height / unitHeight;
    const Font& face = UiFonts::Face(font.face);
    GlyphAtlas& atlas = UiFonts::Atlas();
    const TextLayoutSettings settings = Settings(screen, scale);
    if (!cache_.valid || cache_.face != &face || cache_.atlas != &atlas || cache_.text != text ||
        !(cache_.settings == settings)) {
        cache_.layout = TextLayout::Layout(text, settings, face, &atlas);
        cache_.text = text;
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
            item.color = tint ? Color{tint->r, tint->g, tint->b, tint->a * q.color.a} : q.color;
            item.opacity = opacity;
            out.items.push_back(std::move(item));
        }
    };
    if (!material.empty()) {
        const auto& effects = UiFonts::Manifest().Effects();
        if (const auto it = effects.find(material); it != effects.end()) {
            const TextEffect& e = it->second;
            if (e.outlineWidth > 0 && e.outlineColor.a > 0) {
                const float w = e.outlineWidth * scale;
                for (Vector2 d : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}})
                    emit(d, &e.outlineColor);
            }
            if (e.shadowColor.a > 0) emit(e.shadowOffset * scale, &e.shadowColor);
        }
    }
    emit({0, 0}, nullptr);
}

}  // namespace engine
