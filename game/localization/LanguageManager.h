// Chooses the interface language at start-up from the preference "CurrentLanguage" (an index
// into the supported languages), switches it on request and stores the choice, and gives texts
// the font of their kind and the material of their custom style in the current language. Its
// start installs the localized texts' hook, so every localized text takes its font and style
// each time it sets its text. Kept across scene loads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/UiFonts.h"
#include "game/bases/MonoSingleton.h"
#include "game/localization/FontsData.h"
#include "game/localization/TypesOfText.h"

namespace engine {
class Text;
}

class LanguageManager : public MonoSingleton<LanguageManager> {
public:
    static constexpr const char* kPreferenceKey = "CurrentLanguage";

    std::string currentLanguage = "en";  // language code
    std::map<std::string, std::string> languagesName{
        {"en", "English"}, {"es", "Español"}, {"zh", "中文"}, {"ko", "한국어"}};
    engine::Ref<FontsData> fontsData;  // null: the live FontsData asset

    void Fields(engine::FieldVisitor& v) override;

    void SetCurrentLanguage(const std::string& value);
    // The stored index (0 when absent).
    [[nodiscard]] int GetCurrentLanguageIndex() const;
    [[nodiscard]] const std::string& GetCurrentLanguage() const { return currentLanguage; }
    // The font of a kind of text in a language (an empty language: the current one); nothing when
    // the fonts data has no entry for the language.
    [[nodiscard]] std::optional<engine::FontRef> GetFontAsset(TypesOfText type,
                                                              const std::string& language) const;
    void SetCustomStyleToText(CustomFontStyle style, engine::Text& text) const;
    [[nodiscard]] static std::vector<std::string> GetSupportedLanguages();
    // The display name of a language code ("Español"); the code itself when unknown.
    [[nodiscard]] std::string DisplayName(const std::string& code) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] const FontsData* Fonts() const;
};
