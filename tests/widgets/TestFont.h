// The interface face for tests, found through the font manifest (font paths live only there).
#pragma once

#include "engine/widgets/Font.h"
#include "engine/widgets/FontManifest.h"

namespace engine::testing {

inline const FontManifest& Manifest() {
    static const FontManifest manifest =
        FontManifest::Load(std::string(BRISKO_CONTENT_DIR) + "/fonts/fonts.json");
    return manifest;
}

inline const Font& InterfaceFont() {
    static const Font font = [] {
        const FontFace& face = Manifest().Face(Manifest().Find("en", "exo_medium")->face);
        return Font(face.file, face.index);
    }();
    return font;
}

}  // namespace engine::testing
