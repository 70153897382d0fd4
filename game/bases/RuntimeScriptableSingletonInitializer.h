// The start-up initializer: an asset in the named-resource store that lists every settings-asset
// singleton and brings them to life, highest priority first, before the first scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"

class RuntimeScriptableSingletonInitializer : public engine::Asset {
public:
    static constexpr const char* DefaultFileFolder = "Assets/ScriptableObjects/Resources";
    static constexpr const char* DefaultFileName = "RuntimeScriptableSingletonInitializer";
    static std::string DefaultFilePath() {
        return std::string(DefaultFileFolder) + "/" + DefaultFileName;
    }

    std::vector<engine::Ref<BaseRuntimeScriptableSingleton>> elements;

    // The start-up hook: finds the initializer asset by name and runs InitializeElements.
    static void Initialize();
    static void Clear();
    [[nodiscard]] static RuntimeScriptableSingletonInitializer* Instance() { return *instance_; }

    void InitializeElements();
    void Fields(engine::FieldVisitor& v) override { v.Field("elements", elements); }

private:
    static inline engine::Static<RuntimeScriptableSingletonInitializer*> instance_{nullptr};
};
