/*
 * Names settings pages and finds them by full type name through a map built on first use. GetByKey
 * goes through AllSettings, and a miss rebuilds the map from the asset list before it becomes an
 * error.
 */
#include "game/bases/ScriptableSettings.h"

const std::string& ScriptableSettings::TabName() {
    if (tabName.empty()) tabName = DefaultTabName();
    return tabName;
}

std::string ScriptableSettings::DefaultTabName() const {
    std::string name(engine::ShortTypeName(engine::FullTypeName(typeid(*this))));
    // Erases 8 characters, the length of "Settings", until none is left: "AudioSettings" becomes
    // "Audio".
    for (auto pos = name.find("Settings"); pos != std::string::npos; pos = name.find("Settings")) {
        name.erase(pos, 8);
    }
    return name;
}

void ScriptableSettingsManager::Rebuild() {
    allSettings_.clear();
    for (const auto& ref : scriptableSettings) {
        ScriptableSettings* s = ref.Get();
        if (!s) continue;
        const std::string key = GetKey(typeid(*s));
        if (!allSettings_.emplace(key, s).second) {
            throw engine::GameError("ScriptableSettingsManager: two settings assets of type " +
                                    key);
        }
    }
    built_ = true;
}

const std::unordered_map<std::string, ScriptableSettings*>&
ScriptableSettingsManager::AllSettings() {
    if (!built_) Rebuild();
    return allSettings_;
}

ScriptableSettings& ScriptableSettingsManager::GetByKey(const std::string& key) {
    // The rebuild picks up pages added to the list since the last build. It clears the map, so the
    // iterator must be taken afterwards.
    if (!AllSettings().contains(key)) Rebuild();
    const auto it = allSettings_.find(key);
    if (it == allSettings_.end()) {
        throw engine::GameError("ScriptableSettingsManager: no settings asset of type " + key);
    }
    return *it->second;
}
