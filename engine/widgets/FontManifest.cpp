// Reading and checking the font manifest.
#include "engine/widgets/FontManifest.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonErrorText.h"
#include "engine/widgets/TextError.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Returns a reference into `object`, valid only while the parsed document lives. The presence
// check must come first, because the const operator[] of the JSON library has no defined result
// for a missing key.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name))
        throw TextError(where + ": missing \"" + name + "\"");
    return object[name];
}

// Without the object check, items() in Parse would also walk an array, taking its indices as
// names.
const Json& ObjectMember(const Json& object, const char* name, const std::string& where) {
    const Json& value = Member(object, name, where);
    if (!value.is_object()) throw TextError(where + ": \"" + name + "\" must be an object");
    return value;
}

std::string StringMember(const Json& object, const char* name, const std::string& where) {
    const Json& value = Member(object, name, where);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw TextError(where + ": \"" + name + "\" must be a non-empty string");
    return value.get<std::string>();
}

// A missing member gives `fallback` unless `required` is set. A member of the wrong type is an
// error either way, null included.
float NumberMember(const Json& object, const char* name, const std::string& where, float fallback,
                   bool required) {
    if (!object.contains(name)) {
        if (required) throw TextError(where + ": missing \"" + name + "\"");
        return fallback;
    }
    const Json& value = object[name];
    if (!value.is_number()) throw TextError(where + ": \"" + name + "\" must be a number");
    return value.get<float>();
}

// A face's index in its font collection: a number from 0, whole numbers taken as they are and
// others cut to one. Checked before it becomes an int: a number past the int range (1e99) has
// no int value.
int IndexMember(const Json& object, const std::string& where) {
    // For example, 1.9 becomes 1, and -0.5 becomes negative zero, which passes the test below as
    // 0; -1 is refused.
    const double index = std::trunc(NumberMember(object, "index", where, 0, false));
    if (index < 0) throw TextError(where + ": \"index\" must not be negative");
    // Compared as doubles, where the largest int is exact. As a float it would round up to
    // 2147483648 and let that value through to a cast that overflows.
    if (!(index <= std::numeric_limits<int>::max())) {
        throw TextError(where + ": \"index\" is too large");
    }
    return static_cast<int>(index);
}

// Absent means false. Numbers and strings such as 1 or "true" are refused, not converted.
bool BoolMember(const Json& object, const char* name, const std::string& where) {
    if (!object.contains(name)) return false;
    const Json& value = object[name];
    if (!value.is_boolean()) throw TextError(where + ": \"" + name + "\" must be true or false");
    return value.get<bool>();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ColorMember(const Json& object, const char* name, const std::string& where, Color fallback) {
    if (!object.contains(name)) return fallback;
    const Json& value = object[name];
    // A value that is not a string becomes empty text, so the length test below refuses it with
    // the same message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if (text.size() != 7 && text.size() != 9)
        throw TextError(where + ": \"" + name + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    float channels[4] = {0, 0, 0, 1};
    // Reads the digit pairs after the '#': positions 1, 3, 5 and 7 halve to channels 0, 1, 2 and
    // 3. The pair "80" gives 8 * 16 + 0 = 128, or about 0.502. With six digits the loop stops
    // before channel 3, and alpha keeps its initial 1.
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int hi = Hex(text[i]);
        const int lo = Hex(text[i + 1]);
        if (text[0] != '#' || hi < 0 || lo < 0)
            throw TextError(where + ": \"" + name + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

FontManifest FontManifest::Load(const std::filesystem::path& file) {
    // Binary mode keeps line endings as stored, so the byte offset in a parse error counts the
    // file's own bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TextError(file.string() + ": cannot read the font manifest");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string(), file.parent_path());
}

// The order of the sections matters: languages are checked against the faces read before them, and
// styles against languages and effects. All four sections must be present, though each may be an
// empty object. Any error throws, so a partly filled manifest is never returned.
FontManifest FontManifest::Parse(std::string_view text, const std::string& source,
                                 const std::filesystem::path& baseFolder) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // parse_error derives from the exception type caught below, so it has to be caught first;
        // it carries the byte where parsing stopped.
        throw TextError(source + ": bad JSON at " + JsonErrorText(e.what(), text, e.byte));
    } catch (const Json::exception& e) {
        // A value the parser cannot hold, such as the number 1e999.
        throw TextError(source + ": bad JSON at " + JsonErrorText(e.what(), text, 0));
    }
    FontManifest manifest;

    for (const auto& [name, entry] : ObjectMember(json, "faces", source).items()) {
        const std::string where = source + ": faces." + name;
        FontFace face;
        face.file = StringMember(entry, "file", where);
        if (face.file.is_relative()) face.file = baseFolder / face.file;
        face.index = IndexMember(entry, where);
        manifest.faces_.emplace(name, face);
    }

    for (const auto& [name, entry] : ObjectMember(json, "effects", source).items()) {
        const std::string where = source + ": effects." + name;
        // An effect has no required member, so without this test a number or a string would pass
        // as an effect with default values. Faces and styles get the same check from their first
        // StringMember.
        if (!entry.is_object()) throw TextError(where + ": must be an object");
        TextEffect effect;
        effect.shadowColor = ColorMember(entry, "shadow_color", where, Color::Clear());
        if (entry.contains("shadow_offset")) {
            const Json& offset = entry["shadow_offset"];
            // The tests run left to right, so the elements are read only once the value is known
            // to be an array of two.
            if (!offset.is_array() || offset.size() != 2 || !offset[0].is_number() ||
                !offset[1].is_number())
                throw TextError(where + ": \"shadow_offset\" must be [x, y]");
            effect.shadowOffset = {offset[0].get<float>(), offset[1].get<float>()};
        }
        effect.outlineColor = ColorMember(entry, "outline_color", where, Color::Clear());
        effect.outlineWidth = NumberMember(entry, "outline_width", where, 0, false);
        manifest.effects_.emplace(name, effect);
    }

    for (const auto& [code, entry] : ObjectMember(json, "languages", source).items()) {
        const std::string where = source + ": languages." + code;
        if (!entry.is_object() || entry.empty())
            throw TextError(where + ": must map kinds of text to faces");
        Map<FontChoice> choices;
        for (const auto& [type, choiceJson] : entry.items()) {
            const std::string at = where + "." + type;
            FontChoice choice;
            choice.face = StringMember(choiceJson, "face", at);
            // Checked while loading, so that a face name obtained through Find is known to Face
            // later.
            if (!manifest.faces_.contains(choice.face))
                throw TextError(at + ": unknown face \"" + choice.face + "\"");
            choice.bold = BoolMember(choiceJson, "bold", at);
            choices.emplace(type, choice);
        }
        manifest.languages_.emplace(code, std::move(choices));
    }

    for (const auto& [name, entry] : ObjectMember(json, "styles", source).items()) {
        const std::string where = source + ": styles." + name;
        TextStyleDefinition style;
        style.type = StringMember(entry, "type", where);
        // Every language must offer the style's kind of text, so that switching language cannot
        // leave a style without a face. If one of two languages lacks "title", a style of type
        // "title" stops the load.
        for (const auto& [code, choices] : manifest.languages_)
            if (!choices.contains(style.type))
                throw TextError(where + ": language \"" + code + "\" has no \"" + style.type +
                                "\" face");
        // The fallback of 0 is never used, since the member is required.
        style.size = NumberMember(entry, "size", where, 0, true);
        if (!(style.size > 0)) throw TextError(where + ": \"size\" must be positive");
        style.color = ColorMember(entry, "color", where, Color::White());
        style.bold = BoolMember(entry, "bold", where);
        // To have no effect, a style leaves the member out; an empty string is refused by
        // StringMember.
        if (entry.contains("effect")) {
            style.effect = StringMember(entry, "effect", where);
            if (!manifest.effects_.contains(style.effect))
                throw TextError(where + ": unknown effect \"" + style.effect + "\"");
        }
        manifest.styles_.emplace(name, style);
    }
    return manifest;
}

// Null covers both an unknown language and a kind of text the language lacks. The pointer leads
// into this manifest and must not outlive it.
const FontChoice* FontManifest::Find(std::string_view language, std::string_view type) const {
    const auto choices = languages_.find(language);
    if (choices == languages_.end()) return nullptr;
    const auto it = choices->second.find(type);
    return it == choices->second.end() ? nullptr : &it->second;
}

// The manifest does not keep its source path, so this error cannot name the file as those from
// Parse do.
const FontFace& FontManifest::Face(std::string_view name) const {
    const auto it = faces_.find(name);
    if (it == faces_.end())
        throw TextError("Font manifest: unknown face \"" + std::string(name) + "\"");
    return it->second;
}

const TextStyleDefinition& FontManifest::Style(std::string_view name) const {
    const auto it = styles_.find(name);
    if (it == styles_.end())
        throw TextError("Font manifest: unknown style \"" + std::string(name) + "\"");
    return it->second;
}

}  // namespace engine
