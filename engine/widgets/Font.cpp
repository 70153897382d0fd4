// Font faces through FreeType. FreeType stays inside this file: callers see only our types.
#include "engine/widgets/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <atomic>
#include <cmath>
#include <unordered_map>

#include "engine/widgets/TextError.h"

namespace engine {

namespace {

// Atomic, so fonts created on different threads still get different ids.
std::atomic<std::uint32_t> g_nextFontId{1};

// No hinting and no embedded bitmaps: the same metrics at every size and for every glyph, which
// keeps layout results independent of the size-specific tweaks a face may carry.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// FreeType's 26.6 format keeps the fraction in the low 6 bits: 96 becomes 1.5.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

}  // namespace

// Owns one FreeType library and one face. The face carries a current size and a single glyph slot
// that each load overwrites, so results must be copied out before the next load.
struct Font::Impl {
    std::filesystem::path file;
    int faceIndex = 0;
    std::uint32_t id = 0;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FixedSize returns at least 64, so -1 matches no size and the first SetSize reaches FreeType.
    std::int32_t currentSize = -1;
    std::unordered_map<std::uint64_t, GlyphMetrics> metricsCache;

    // Also runs when the Font constructor throws, because impl_ is complete by then; either handle
    // may still be null. The face goes first, since it belongs to the library.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    void SetSize(float pixelSize) {
        const std::int32_t fixed = FixedSize(pixelSize);
        if (fixed == currentSize) return;
        // At 72 dpi a point equals a pixel, so the 26.6 value is the size in pixels. The width of
        // 0 means the same as the height.
        if (FT_Set_Char_Size(face, 0, fixed, 72, 72) != 0)
            throw TextError("Font " + file.string() + ": cannot use the size " +
                            std::to_string(pixelSize) + " px");
        // Recorded after success, so a size that failed is tried again instead of being taken as
        // current.
        currentSize = fixed;
    }

    // Loads the glyph into the face's slot, emboldened when asked; returns its advance.
    float Load(char32_t codePoint, float pixelSize, bool bold) {
        SetSize(pixelSize);
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (FT_Load_Glyph(face, index, kLoadFlags) != 0)
            throw TextError("Font " + file.string() + ": cannot load the glyph of U+" +
                            std::to_string(static_cast<std::uint32_t>(codePoint)));
        // This advance is 16.16 fixed point and is not rounded to whole pixels, hence the
        // different divisor.
        float advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
        if (bold) {
            // Emboldening widens the 26.6 advance but leaves the linear one alone, so the
            // difference is measured here and added to it.
            const FT_Pos before = face->glyph->metrics.horiAdvance;
            FT_GlyphSlot_Embolden(face->glyph);
            advance += FromFixed(face->glyph->metrics.horiAdvance - before);
        }
        return advance;
    }
};

Font::Font(const std::filesystem::path& file, int faceIndex) : impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    impl_->faceIndex = faceIndex;
    impl_->id = g_nextFontId++;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw TextError("Font file not found: " + file.string());
    if (FT_Init_FreeType(&impl_->library) != 0)
        throw TextError("Font " + file.string() + ": the font engine did not start");
    // Face index -1 opens the file just to learn how many faces it holds, which allows a precise
    // message for a bad index.
    FT_Face probe = nullptr;
    if (FT_New_Face(impl_->library, file.c_str(), -1, &probe) != 0)
        throw TextError("Font " + file.string() + ": not a font file this engine can read");
    const FT_Long faces = probe->num_faces;
    FT_Done_Face(probe);
    if (faceIndex < 0 || faceIndex >= faces)
        throw TextError("Font " + file.string() + ": no face " + std::to_string(faceIndex) +
                        " (the file has " + std::to_string(faces) + ")");
    if (FT_New_Face(impl_->library, file.c_str(), faceIndex, &impl_->face) != 0)
        throw TextError("Font " + file.string() + ": cannot open face " +
                        std::to_string(faceIndex));
    // Glyphs load without embedded bitmaps, so a face with bitmaps alone would have nothing to
    // draw.
    if (!FT_IS_SCALABLE(impl_->face))
        throw TextError("Font " + file.string() + ": face " + std::to_string(faceIndex) +
                        " has no outlines");
    FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE);
}

// These members are defaulted here, where Impl is a complete type, because unique_ptr needs that
// to delete it. A moved-from font has a null impl_ and may only be destroyed or assigned to.
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

std::uint32_t Font::Id() const {
    return impl_->id;
}
const std::filesystem::path& Font::File() const {
    return impl_->file;
}
int Font::FaceIndex() const {
    return impl_->faceIndex;
}
std::string Font::FamilyName() const {
    // The name may be null in FreeType, and a std::string must not be built from null.
    return impl_->face->family_name ? impl_->face->family_name : "";
}

std::int32_t Font::FixedSize(float pixelSize) {
    // Limits the size to 1..4096 px before scaling by 64: 12.5 px gives 800, 0.2 px gives 64. NaN
    // ends up as 4096 px, since fmin returns its other operand.
    const float clamped = std::fmax(1.0f, std::fmin(pixelSize, 4096.0f));
    return static_cast<std::int32_t>(std::lround(clamped * 64.0f));
}

FontLineMetrics Font::LineMetrics(float pixelSize) const {
    // The size metrics belong to the face's current size, so it has to be set before they are
    // read.
    impl_->SetSize(pixelSize);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

bool Font::HasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

std::uint32_t Font::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(impl_->face, codePoint);
}

GlyphMetrics Font::Metrics(char32_t codePoint, float pixelSize, bool bold) const {
    // The code point fills the upper 32 bits, the size starts at bit 1 and bold is bit 0. The
    // largest size, 262144, still fits below the code point. For a bold glyph at 12 px the lower
    // half is 768 * 2 + 1 = 1537.
    const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 32) |
                              (static_cast<std::uint64_t>(FixedSize(pixelSize)) << 1) |
                              (bold ? 1u : 0u);
    if (const auto it = impl_->metricsCache.find(key); it != impl_->metricsCache.end())
        return it->second;
    GlyphMetrics metrics;
    metrics.advance = impl_->Load(codePoint, pixelSize, bold);
    const FT_Glyph_Metrics& m = impl_->face->glyph->metrics;
    metrics.bearingX = FromFixed(m.horiBearingX);
    metrics.bearingY = FromFixed(m.horiBearingY);
    metrics.width = FromFixed(m.width);
    metrics.height = FromFixed(m.height);
    // Reached when the load succeeded; a glyph that throws leaves no entry behind.
    impl_->metricsCache.emplace(key, metrics);
    return metrics;
}

bool Font::HasKerning() const {
    return FT_HAS_KERNING(impl_->face);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    if (!HasKerning()) return 0;
    impl_->SetSize(pixelSize);
    FT_Vector delta{0, 0};
    // Unfitted kerning is scaled but not rounded to whole pixels, in keeping with the unhinted
    // advances. A failed lookup counts as no adjustment.
    if (FT_Get_Kerning(impl_->face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNFITTED,
                       &delta) != 0)
        return 0;
    return FromFixed(delta.x);
}

GlyphBitmap Font::Rasterize(char32_t codePoint, float pixelSize, bool bold) const {
    GlyphBitmap out;
    // The glyph is loaded afresh even if its metrics are cached, because rendering needs the
    // outline in the slot and then replaces it with a bitmap.
    out.advance = impl_->Load(codePoint, pixelSize, bold);
    FT_GlyphSlot slot = impl_->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        throw TextError("Font " + impl_->file.string() + ": cannot draw the glyph of U+" +
                        std::to_string(static_cast<std::uint32_t>(codePoint)));
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // `pitch` is the byte distance between rows and can exceed the width, so rows are copied
        // one by one into the tightly packed result.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return out;
}

}  // namespace engine
