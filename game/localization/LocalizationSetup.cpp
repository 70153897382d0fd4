/*
 * Gives the localization classes the names under which content refers to them; those placed on
 * objects go to the component registry, while the two font data classes are assets and go to the
 * asset type registry.
 */
#include "game/localization/LocalizationSetup.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "game/localization/FontAsset.h"
#include "game/localization/FontsData.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LanguageSettings.h"
#include "game/localization/UI_LanguageSelector.h"

void RegisterLocalizationTypes() {
    engine::ComponentRegistry::Register<LanguageManager>("LanguageManager");
    engine::ComponentRegistry::Register<LanguageSettings>("LanguageSettings");
    engine::ComponentRegistry::Register<UI_LanguageSelector>("UI_LanguageSelector");
    engine::AssetTypes::Register<FontAsset>("FontAsset");
    engine::AssetTypes::Register<FontsData>("FontsData");
}
