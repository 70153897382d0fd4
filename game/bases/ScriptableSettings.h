// A small registry of settings assets by type, used by the editor tooling: settings pages
// (ScriptableSettings), tags grouping them (ScriptableTag), and the manager that finds a page by
// its type. The game's run-time code reads neither tags nor settings pages.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"

class ScriptableSettings : public engine::Asset {
public:
    std::string tabName;

    // When empty, set to the default: the short type name with every "Settings" removed.
    const std::string& TabName();
    [[nodiscard]] std::string DefaultTabName() const;

    template <class T>
    static T& GetDefault();

    void Fields(engine::FieldVisitor& v) override { v.Field("tabName", tabName); }
};

class ScriptableTag : public engine::Asset {
public:
    std::vector<engine::Ref<engine::Asset>> elements;
    void Fields(engine::FieldVisitor& v) override { v.Field("elements", elements); }
};

class ScriptableSettingsManager : public RuntimeScriptableSingleton<ScriptableSettingsManager> {
public:
    static constexpr const char* AssetsPath = "Assets/ScriptableSettings/Resources";

    std::vector<engine::Ref<ScriptableTag>> tags;
    std::vector<engine::Ref<ScriptableSettings>> scriptableSettings;
    bool showRuntimeScriptableSingleton = true;

    static std::string GetKey(const std::type_info& type) { return engine::FullTypeName(type); }

    const std::vector<engine::Ref<ScriptableTag>>& Tags() const { return tags; }

    // The settings page of type T; an error when there is none.
    template <class T>
    static T& Get() {
        return static_cast<T&>(Instance().GetByKey(GetKey(typeid(T))));
    }
    ScriptableSettings& GetByKey(const std::string& key);
    const std::unordered_map<std::string, ScriptableSettings*>& AllSettings();

    void Fields(engine::FieldVisitor& v) override {
        RuntimeScriptableSingleton::Fields(v);
        v.Field("tags", tags);
        v.Field("scriptableSettings", scriptableSettings);
        v.Field("showRuntimeScriptableSingleton", showRuntimeScriptableSingleton);
    }

private:
    void Rebuild();
    std::unordered_map<std::string, ScriptableSettings*> allSettings_;
    bool built_ = false;
};

template <class T>
T& ScriptableSettings::GetDefault() {
    return ScriptableSettingsManager::Get<T>();
}
