// The localization service of the running game: one set of tables (content/localization/),
// loaded on first use from the content root, the selected language, and an engine event raised
// after every change of it. A key missing in the selected language falls back to English and is
// logged once as a warning. Resets with the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/widgets/LocalizationTables.h"

namespace engine {

class Localization {
public:
    // The tables; loaded from <content root>/localization on first use.
    [[nodiscard]] static LocalizationTables& Tables();
    // Replaces the tables (tests, tools).
    static void SetTables(LocalizationTables tables);
    [[nodiscard]] static bool IsLoaded();

    [[nodiscard]] static std::string Get(std::string_view key);
    [[nodiscard]] static std::string Format(std::string_view key,
                                            const std::vector<std::string>& args);
    [[nodiscard]] static const std::vector<LanguageInfo>& SupportedLanguages();
    [[nodiscard]] static const LanguageInfo& SelectedLanguage();
    // False, and no change, for a language that is not supported.
    static bool SetSelectedLanguage(std::string_view code);

    // Raised after the selected language has changed.
    [[nodiscard]] static Event<const LanguageInfo&>& LanguageChanged();
};

}  // namespace engine
