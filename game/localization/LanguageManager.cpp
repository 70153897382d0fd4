/*
 * Keeps the chosen interface language and gives localized texts its fonts and styles. Awake
 * installs a hook that works through the current instance, Start restores the language from a
 * stored index, and SetCurrentLanguage stores a new one; both then pass the language to
 * Localization. The index is a position in the supported list, so its meaning depends on that
 * list's order.
 */
#include "game/localization/LanguageManager.h"

#include "engine/content/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/Text.h"

void LanguageManager::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("fontsData", fontsData);
}

void LanguageManager::Awake() {
    MonoSingleton::Awake();
    // Made to outlive scene loads just when it is a root object; as a child it shares its parent's
    // fate.
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    // The game's extension of the localized texts: font and style first, then the text.
    engine::LocalizedText::SetTextSetHook([](engine::LocalizedText& localized, engine::Text& text) {
        const LanguageManager* manager = Instance();
        if (!manager) return;
        // The empty language stands for the current one. If no font is found, the text gets a
        // default FontRef instead of keeping its previous font.
        text.SetFont(manager->GetFontAsset(static_cast<TypesOfText>(localized.typeOfText), "")
                         .value_or(engine::FontRef{}));
        const auto style = static_cast<CustomFontStyle>(localized.customStyle);
        if (style != CustomFontStyle::NONE) manager->SetCustomStyleToText(style, text);
    });
}

void LanguageManager::Start() {
    MonoSingleton::Start();
    const std::vector<std::string> supported = GetSupportedLanguages();
    int i = GetCurrentLanguageIndex();
    // A stored index beyond the list (an older build's) cannot be used: the first language.
    if (i < 0 || i >= static_cast<int>(supported.size())) i = 0;
    // Needs at least one supported language: on an empty list, at() throws.
    currentLanguage = supported.at(static_cast<std::size_t>(i));
    engine::Log::Info("Idioma inicial " + DisplayName(currentLanguage));
    engine::Localization::SetSelectedLanguage(currentLanguage);
}

void LanguageManager::OnDestroy() {
    // Another instance being destroyed must not remove the hook that the current one still needs.
    // The test comes before the base class teardown, while Instance() can still be this object.
    if (Instance() == this) engine::LocalizedText::SetTextSetHook(nullptr);
    MonoSingleton::OnDestroy();
}

void LanguageManager::SetCurrentLanguage(const std::string& value) {
    const std::vector<std::string> supported = GetSupportedLanguages();
    int position = 0;
    for (std::size_t i = 0; i < supported.size(); ++i) {
        if (supported[i] == value) position = static_cast<int>(i);  // the last match
    }
    currentLanguage = supported.at(static_cast<std::size_t>(position));
    engine::Log::Info("Guardo este idioma " + std::to_string(position));
    // Saves the position, not the code: with en, es and fr supported, es is stored as 1, and Start
    // turns 1 back into es.
    engine::PlayerPrefs::SetInt(kPreferenceKey, position);
    engine::PlayerPrefs::Save();
    engine::Localization::SetSelectedLanguage(value);
}

int LanguageManager::GetCurrentLanguageIndex() const {
    return engine::PlayerPrefs::GetInt(kPreferenceKey, 0);
}

std::vector<std::string> LanguageManager::GetSupportedLanguages() {
    std::vector<std::string> codes;
    for (const engine::LanguageInfo& l : engine::Localization::SupportedLanguages())
        codes.push_back(l.code);
    return codes;
}

std::string LanguageManager::DisplayName(const std::string& code) const {
    const auto it = languagesName.find(code);
    return it == languagesName.end() ? code : it->second;
}

const FontsData* LanguageManager::Fonts() const {
    // An asset set in the content wins over the shared singleton, which is asked for only once it
    // is initialized.
    if (const FontsData* f = fontsData.Get()) return f;
    return FontsData::IsInitialized() ? &FontsData::Instance() : nullptr;
}

// The first entry for the language decides, even when it has no asset. An empty result means no
// font data, no entry or no asset; types other than the two named cases get luckiesFont.
std::optional<engine::FontRef> LanguageManager::GetFontAsset(TypesOfText type,
                                                             const std::string& language) const {
    const std::string& wanted = language.empty() ? currentLanguage : language;
    const FontsData* fonts = Fonts();
    if (!fonts) return std::nullopt;
    for (const AssetFontByLanguage& entry : fonts->fontsByLanguage) {
        if (entry.language != wanted) continue;
        const FontAsset* asset = entry.fontAsset.Get();
        if (!asset) return std::nullopt;
        switch (type) {
            case TypesOfText::EXO_BLACK:
                return asset->exoBlackFont;
            case TypesOfText::EXO_MEDIUM:
                return asset->exoMediumFont;
            default:
                return asset->luckiesFont;
        }
    }
    return std::nullopt;
}

// Unlike GetFontAsset, this goes through every entry of the current language, so the last matching
// style wins. Without a match the text keeps its material.
void LanguageManager::SetCustomStyleToText(CustomFontStyle style, engine::Text& text) const {
    const FontsData* fonts = Fonts();
    if (!fonts) return;
    for (const AssetFontByLanguage& entry : fonts->fontsByLanguage) {
        if (entry.language != currentLanguage || !entry.fontAsset) continue;
        for (const FontStyles& s : entry.fontAsset->fontStyles) {
            if (s.style == style) text.material = s.mat;
        }
    }
}
