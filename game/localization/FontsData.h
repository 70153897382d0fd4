// The settings asset listing the fonts of each interface language.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/localization/FontAsset.h"

struct AssetFontByLanguage {
    std::string language;  // language code of the localization tables
    engine::Ref<FontAsset> fontAsset;

    void Fields(engine::FieldVisitor& v) {
        v.Field("language", language);
        v.Field("fontAsset", fontAsset);
    }
};

class FontsData : public RuntimeScriptableSingleton<FontsData> {
public:
    std::vector<AssetFontByLanguage> fontsByLanguage;

    void Fields(engine::FieldVisitor& v) override {
        RuntimeScriptableSingleton::Fields(v);
        v.Field("fontsByLanguage", fontsByLanguage);
    }
};
