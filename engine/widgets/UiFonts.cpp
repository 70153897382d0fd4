/*
 * Keeps one lazily created state that holds the font manifest, the opened faces and the glyph
 * atlas. A face request goes from name to manifest entry to cached font, and an empty name is
 * first resolved through the selected language. Replacing the manifest starts a new state, so
 * references obtained before that must not be kept.
 */
#include "engine/widgets/UiFonts.h"

#include <map>
#include <memory>

#include "engine/content/ContentPaths.h"
#include "engine/core/Statics.h"
#include "engine/widgets/Localization.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<FontManifest> manifest;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> faces;
    GlyphAtlas atlas;
};

Static<std::shared_ptr<State>> g_fonts{nullptr};

State& Get() {
    if (!*g_fonts) g_fonts = std::make_shared<State>();
    return **g_fonts;
}

}  // namespace

const FontManifest& UiFonts::Manifest() {
    State& s = Get();
    if (!s.manifest) {
        s.manifest = std::make_unique<FontManifest>(
            FontManifest::Load(ContentPaths::ContentRoot() / "fonts" / "fonts.json"));
    }
    return *s.manifest;
}

void UiFonts::SetManifest(FontManifest manifest) {
    // The faces and the atlas go with the old manifest, because the new one may give the same face
    // name another file.
    g_fonts = std::make_shared<State>();
    Get().manifest = std::make_unique<FontManifest>(std::move(manifest));
}

const Font& UiFonts::Face(std::string_view name) {
    std::string faceName(name);
    if (faceName.empty()) {
        const std::string language =
            Localization::IsLoaded() ? Localization::SelectedLanguage().code : "en";
        const FontChoice* choice = Manifest().Find(language, "exo_medium");
        // Without a choice for the language, the first entry of the manifest's faces is taken,
        // which requires at least one face.
        faceName = choice ? choice->face : Manifest().Faces().begin()->first;
    }
    State& s = Get();
    auto it = s.faces.find(faceName);
    if (it == s.faces.end()) {
        const FontFace& face = Manifest().Face(faceName);
        it = s.faces.emplace(faceName, std::make_unique<Font>(face.file, face.index)).first;
    }
    return *it->second;
}

FontRef UiFonts::Choice(std::string_view language, std::string_view kind) {
    const FontChoice* choice = Manifest().Find(language, kind);
    return choice ? FontRef{choice->face, choice->bold} : FontRef{};
}

GlyphAtlas& UiFonts::Atlas() {
    return Get().atlas;
}

}  // namespace engine
