// The fonts of one language: a face for each kind of text, and the style materials (text effects
// of the font manifest) that draw the custom styles.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/widgets/UiFonts.h"
#include "game/localization/TypesOfText.h"

struct FontStyles {
    CustomFontStyle style = CustomFontStyle::NONE;
    std::string mat;  // text effect name in the font manifest

    void Fields(engine::FieldVisitor& v) {
        v.Field("style", style);
        v.Field("mat", mat);
    }
};

class FontAsset : public engine::Asset {
public:
    engine::FontRef exoBlackFont;
    engine::FontRef exoMediumFont;
    engine::FontRef luckiesFont;
    std::vector<FontStyles> fontStyles;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("exoBlackFont", exoBlackFont);
        v.Field("exoMediumFont", exoMediumFont);
        v.Field("luckiesFont", luckiesFont);
        v.Field("fontStyles", fontStyles);
    }
};
