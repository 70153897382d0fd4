// Rich text to styled runs.
#include "engine/widgets/RichText.h"

#include "engine/core/RichTextTags.h"

namespace engine {

// Walks the bytes once with a separate stack or counter for each kind of tag. A closing tag undoes
// only its own kind, so overlapping tags such as <b><mspace=...></b> need not nest.
std::vector<RichTextRun> RichText::Parse(std::string_view text, const RichTextStyle& base) {
    std::vector<RichTextRun> runs;
    std::vector<Color> colors;
    std::vector<RichTextStyle> monospaces;
    int boldDepth = 0;

    const auto current = [&] {
        RichTextStyle style = base;
        if (!colors.empty()) style.color = colors.back();
        // Closing tags cannot switch off a bold base style.
        style.bold = base.bold || boldDepth > 0;
        if (!monospaces.empty()) {
            style.monospace = monospaces.back().monospace;
            style.monospaceInEm = monospaces.back().monospaceInEm;
        }
        return style;
    };
    const auto append = [&](char c) {
        const RichTextStyle style = current();
        // A run starts at its first character rather than at a tag, so a<b></b>c gives the single
        // run "ac" and no empty run. Style changes only at tags, which keeps the bytes of a UTF-8
        // character in one run.
        if (runs.empty() || !(runs.back().style == style)) runs.push_back({{}, style});
        runs.back().text.push_back(c);
    };

    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // A '<' that does not start a known tag falls through and is kept as text.
            if (const auto tag = ParseRichTextTag(text, i)) {
                i += tag->length;
                switch (tag->kind) {
                    case RichTextTagKind::ColorOpen:
                        // A tag alpha of 51 over a base alpha of 0.5 gives 0.2 * 0.5 = 0.1. Nested
                        // colours multiply by the base alpha, not by the enclosing tag's.
                        colors.push_back({tag->color.r / 255.0f, tag->color.g / 255.0f,
                                          tag->color.b / 255.0f,
                                          tag->color.a / 255.0f * base.color.a});
                        break;
                    case RichTextTagKind::ColorClose:
                        // A closing tag without an opening one is dropped.
                        if (!colors.empty()) colors.pop_back();
                        break;
                    case RichTextTagKind::BoldOpen:
                        ++boldDepth;
                        break;
                    case RichTextTagKind::BoldClose:
                        if (boldDepth > 0) --boldDepth;
                        break;
                    case RichTextTagKind::MspaceOpen: {
                        RichTextStyle mono;
                        mono.monospace = tag->mspace;
                        mono.monospaceInEm = tag->mspaceInEm;
                        monospaces.push_back(mono);
                        break;
                    }
                    case RichTextTagKind::MspaceClose:
                        if (!monospaces.empty()) monospaces.pop_back();
                        break;
                }
                continue;
            }
        }
        append(text[i++]);
    }
    return runs;
}

}  // namespace engine
