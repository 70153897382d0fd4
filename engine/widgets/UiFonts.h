// Fonts of the interface: the font manifest (content/fonts/fonts.json), the faces it names,
// loaded once each, and the glyph atlas every text draws into. Resets with the engine.
#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/Font.h"
#include "engine/widgets/FontManifest.h"
#include "engine/widgets/GlyphAtlas.h"

namespace engine {

// A face of the manifest and the synthetic bold flag: what a text is drawn with.
struct FontRef {
    std::string face;  // face name in the manifest; empty: the language's default
    bool bold = false;

    friend bool operator==(const FontRef&, const FontRef&) = default;
    template <class V>
    void Fields(V& v) {
        v.Field("face", face);
        v.Field("bold", bold);
    }
};

class UiFonts {
public:
    // Loaded from <content root>/fonts/fonts.json on first use.
    [[nodiscard]] static const FontManifest& Manifest();
    static void SetManifest(FontManifest manifest);

    // The face of a manifest name; an empty name gives the selected language's "exo_medium" face.
    [[nodiscard]] static const Font& Face(std::string_view name);
    // The manifest's choice for a kind of text ("exo_black", "exo_medium", "luckiest") in a
    // language; an empty FontRef when the manifest has none.
    [[nodiscard]] static FontRef Choice(std::string_view language, std::string_view kind);
    [[nodiscard]] static GlyphAtlas& Atlas();
};

}  // namespace engine
