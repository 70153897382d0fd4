/*
 * Serves the static calls from one shared State, which pairs the tables with an engine event. The
 * first call that needs the State creates it, loading the tables from the content folder, unless
 * SetTables has already installed a set. A language change runs from the tables, through the
 * handler that Install subscribes, to the engine event and its listeners.
 */
#include "engine/widgets/Localization.h"

#include <memory>

#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct State {
    LocalizationTables tables;
    Event<const LanguageInfo&> changed;
};

Static<std::shared_ptr<State>> g_state{nullptr};

State& Install(LocalizationTables tables) {
    auto state = std::make_shared<State>();
    state->tables = std::move(tables);
    state->tables.SetLogger([](const std::string& message) { Log::Warning(message); });
    // The handler lives inside the state it points to. Capturing the shared_ptr instead would form
    // a cycle that keeps the state alive forever.
    State* raw = state.get();
    state->tables.SubscribeLanguageChanged(
        [raw](const LanguageInfo& language) { raw->changed.Invoke(language); });
    g_state = state;
    return *raw;
}

State& GetState() {
    if (*g_state) return **g_state;
    return Install(LocalizationTables::LoadFolder(ContentPaths::ContentRoot() / "localization"));
}

}  // namespace

LocalizationTables& Localization::Tables() {
    return GetState().tables;
}
void Localization::SetTables(LocalizationTables tables) {
    // Listeners stay subscribed across a replacement of the tables.
    Event<const LanguageInfo&> listeners;
    // Copied before Install, which drops this file's reference to the old state and its event.
    if (*g_state) listeners = (*g_state)->changed;
    Install(std::move(tables)).changed = listeners;
}
// Only looks at the state, so asking does not load the tables.
bool Localization::IsLoaded() {
    return *g_state != nullptr;
}

std::string Localization::Get(std::string_view key) {
    return Tables().Get(key);
}
std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) {
    return Tables().Format(key, args);
}
const std::vector<LanguageInfo>& Localization::SupportedLanguages() {
    return Tables().SupportedLanguages();
}
const LanguageInfo& Localization::SelectedLanguage() {
    return Tables().SelectedLanguage();
}
bool Localization::SetSelectedLanguage(std::string_view code) {
    return Tables().SetSelectedLanguage(code);
}
Event<const LanguageInfo&>& Localization::LanguageChanged() {
    return GetState().changed;
}

}  // namespace engine
