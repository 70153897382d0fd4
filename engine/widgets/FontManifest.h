// The font manifest (content/fonts/fonts.json): which font face each interface language uses for
// each kind of text, the drawing effects (shadow, outline) and the named text styles the screens
// use. Font files are named only here, so moving to other faces is a content change. A relative
// file path is taken from the manifest's folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

struct FontFace {
    std::filesystem::path file;
    int index = 0;  // face inside a collection file
};

// The face a language draws one kind of text with.
struct FontChoice {
    std::string face;
    bool bold = false;  // synthetic bold
};

struct TextEffect {
    Color shadowColor = Color::Clear();  // alpha 0: no shadow
    Vector2 shadowOffset{0, 0};          // pixels, y up
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // pixels; 0: no outline
};

struct TextStyleDefinition {
    std::string type;  // kind of text: a key of every language's entry
    float size = 36;   // pixels per em at the reference resolution
    Color color = Color::White();
    bool bold = false;
    std::string effect;  // empty: none
};

class FontManifest {
public:
    template <class T>
    using Map = std::map<std::string, T, std::less<>>;

    // Throws TextError naming the file and the entry for bad JSON, a missing member, an unknown
    // face, effect or text type, or a malformed colour.
    static FontManifest Load(const std::filesystem::path& file);
    static FontManifest Parse(std::string_view json, const std::string& source,
                              const std::filesystem::path& baseFolder);

    [[nodiscard]] const Map<FontFace>& Faces() const { return faces_; }
    [[nodiscard]] const Map<Map<FontChoice>>& Languages() const { return languages_; }
    [[nodiscard]] const Map<TextEffect>& Effects() const { return effects_; }
    [[nodiscard]] const Map<TextStyleDefinition>& Styles() const { return styles_; }

    // The face of a kind of text in a language; null when the manifest has none.
    [[nodiscard]] const FontChoice* Find(std::string_view language, std::string_view type) const;
    // Throws TextError for an unknown name.
    [[nodiscard]] const FontFace& Face(std::string_view name) const;
    [[nodiscard]] const TextStyleDefinition& Style(std::string_view name) const;

private:
    Map<FontFace> faces_;
    Map<Map<FontChoice>> languages_;
    Map<TextEffect> effects_;
    Map<TextStyleDefinition> styles_;
};

}  // namespace engine
