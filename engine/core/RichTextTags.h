// The rich-text tag grammar shared by on-screen text and the console log, header-only and free of
// other engine types so that the log (engine/core) can reuse it.
//
// Tags: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <b>, </b>, <mspace=N>,
// </mspace>, where N is a positive number of pixels ("48", "48px") or of em ("0.6em"). Tag and
// colour names are case-insensitive; a value may be wrapped in double quotes. Anything else that
// starts with '<' (unknown names, missing or bad values, stray spaces, no closing '>') is not a
// tag and is shown as literal text. A closing tag with nothing open is still a tag: it is removed
// and changes nothing.
//
// StripRichTextTags gives the plain text; RichTextToAnsi gives terminal colours for the log.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const RichTextColor&, const RichTextColor&) = default;
};

enum class RichTextTagKind { ColorOpen, ColorClose, BoldOpen, BoldClose, MspaceOpen, MspaceClose };

struct RichTextTag {
    RichTextTagKind kind = RichTextTagKind::ColorClose;
    std::size_t length = 0;      // bytes of the whole tag, '<' to '>'
    RichTextColor color;         // ColorOpen
    const char* ansi = nullptr;  // ColorOpen by a name with a basic terminal colour, else null
    float mspace = 0;            // MspaceOpen: the advance, in pixels or em
    bool mspaceInEm = false;
};

namespace richtext_detail {

inline char ToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ToLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    RichTextColor color;
    const char* ansi;  // SGR foreground code, or null for a 24-bit colour
};

inline constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 255}, "30"},
    {"red", {255, 0, 0, 255}, "31"},
    {"green", {0, 255, 0, 255}, "32"},
    {"yellow", {255, 255, 0, 255}, "33"},
    {"blue", {0, 0, 255, 255}, "34"},
    {"magenta", {255, 0, 255, 255}, "35"},
    {"cyan", {0, 255, 255, 255}, "36"},
    {"white", {255, 255, 255, 255}, "37"},
    {"grey", {128, 128, 128, 255}, "90"},
    {"gray", {128, 128, 128, 255}, "90"},
    {"teal", {0, 128, 128, 255}, nullptr},
    {"orange", {255, 128, 0, 255}, nullptr},
    {"brown", {165, 42, 42, 255}, nullptr},
    {"purple", {160, 32, 240, 255}, nullptr},
    {"pink", {255, 105, 180, 255}, nullptr},
    {"lime", {128, 255, 0, 255}, nullptr},
    {"navy", {0, 0, 128, 255}, nullptr},
    {"olive", {128, 128, 0, 255}, nullptr},
    {"maroon", {128, 0, 0, 255}, nullptr},
    {"silver", {192, 192, 192, 255}, nullptr},
    {"lightblue", {173, 216, 230, 255}, nullptr},
};

inline std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

inline bool ParseColorValue(std::string_view value, RichTextTag& tag) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        tag.color = {channels[0], channels[1], channels[2], channels[3]};
        tag.ansi = nullptr;
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsNoCase(named.name, value)) {
            tag.color = named.color;
            tag.ansi = named.ansi;
            return true;
        }
    }
    return false;
}

inline bool ParseMspaceValue(std::string_view value, RichTextTag& tag) {
    value = Unquote(value);
    bool em = false;
    if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "em")) {
        em = true;
        value.remove_suffix(2);
    } else if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "px")) {
        value.remove_suffix(2);
    }
    if (value.empty() || value[0] == '+' || value[0] == '-') return false;
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number,
                                              std::chars_format::fixed);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    if (!(number > 0) || number > 100000) return false;
    tag.mspace = number;
    tag.mspaceInEm = em;
    return true;
}

}  // namespace richtext_detail

// Looks up a colour name (case-insensitive).
inline std::optional<RichTextColor> RichTextColorByName(std::string_view name) {
    for (const auto& named : richtext_detail::kNamedColors)
        if (richtext_detail::EqualsNoCase(named.name, name)) return named.color;
    return std::nullopt;
}

// Parses the tag that starts at text[pos] (which should be '<'). Returns nothing when the text
// there is not a well-formed tag, in which case the '<' is literal text.
inline std::optional<RichTextTag> ParseRichTextTag(std::string_view text, std::size_t pos) {
    using namespace richtext_detail;
    constexpr std::size_t kMaxTagLength = 64;
    if (pos >= text.size() || text[pos] != '<') return std::nullopt;
    std::size_t close = pos + 1;
    while (close < text.size() && close - pos <= kMaxTagLength && text[close] != '>') {
        if (text[close] == '<') return std::nullopt;  // the later '<' may start a real tag
        ++close;
    }
    if (close >= text.size() || text[close] != '>') return std::nullopt;

    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    RichTextTag tag;
    tag.length = close - pos + 1;
    if (!inner.empty() && inner[0] == '/') {
        inner.remove_prefix(1);
        if (EqualsNoCase(inner, "color")) {
            tag.kind = RichTextTagKind::ColorClose;
        } else if (EqualsNoCase(inner, "b")) {
            tag.kind = RichTextTagKind::BoldClose;
        } else if (EqualsNoCase(inner, "mspace")) {
            tag.kind = RichTextTagKind::MspaceClose;
        } else {
            return std::nullopt;
        }
        return tag;
    }
    const std::size_t equals = inner.find('=');
    const std::string_view name = inner.substr(0, equals);
    if (equals == std::string_view::npos) {
        if (!EqualsNoCase(name, "b")) return std::nullopt;
        tag.kind = RichTextTagKind::BoldOpen;
        return tag;
    }
    const std::string_view value = inner.substr(equals + 1);
    if (EqualsNoCase(name, "color")) {
        tag.kind = RichTextTagKind::ColorOpen;
        if (!ParseColorValue(value, tag)) return std::nullopt;
        return tag;
    }
    if (EqualsNoCase(name, "mspace")) {
        tag.kind = RichTextTagKind::MspaceOpen;
        if (!ParseMspaceValue(value, tag)) return std::nullopt;
        return tag;
    }
    return std::nullopt;
}

// The text without its tags; literal '<' that do not start a tag stay.
inline std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const auto tag = ParseRichTextTag(text, i)) {
                i += tag->length;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

// The text with its colour and bold tags turned into ANSI terminal escapes (named colours use the
// basic terminal palette, so they follow the terminal's theme; the others use 24-bit colour).
// Nested colours restore on close, monospace tags are dropped, and a line that ends with tags
// still open ends with a reset so the colour does not leak into the next line.
inline std::string RichTextToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<std::string> colors;  // SGR parameters of the open colour tags
    int boldDepth = 0;
    const auto emitColor = [&] {
        out += "\x1b[";
        out += colors.empty() ? std::string("39") : colors.back();
        out += 'm';
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const auto tag = ParseRichTextTag(text, i)) {
                i += tag->length;
                switch (tag->kind) {
                    case RichTextTagKind::ColorOpen:
                        if (tag->ansi) {
                            colors.emplace_back(tag->ansi);
                        } else {
                            colors.push_back("38;2;" + std::to_string(tag->color.r) + ";" +
                                             std::to_string(tag->color.g) + ";" +
                                             std::to_string(tag->color.b));
                        }
                        emitColor();
                        break;
                    case RichTextTagKind::ColorClose:
                        if (!colors.empty()) {
                            colors.pop_back();
                            emitColor();
                        }
                        break;
                    case RichTextTagKind::BoldOpen:
                        if (boldDepth++ == 0) out += "\x1b[1m";
                        break;
                    case RichTextTagKind::BoldClose:
                        if (boldDepth > 0 && --boldDepth == 0) out += "\x1b[22m";
                        break;
                    case RichTextTagKind::MspaceOpen:
                    case RichTextTagKind::MspaceClose:
                        break;
                }
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    if (!colors.empty() || boldDepth > 0) out += "\x1b[0m";
    return out;
}

}  // namespace engine
