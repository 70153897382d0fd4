// Settings-asset singletons: data assets that hold a manager's tunables and, for most managers,
// its logic and run-time state. Exactly one asset per type is live; the start-up initializer
// brings each to life in priority order, and every other part of the game reaches it through
// RuntimeScriptableSingleton<T>::Instance().
#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/TypeName.h"

class BaseRuntimeScriptableSingleton : public engine::Asset {
public:
    // An asset with false is editor-only and refuses to initialise at run time.
    bool includeInBuild = true;

    static constexpr const char* DefaultFileFolder = "Assets/ScriptableObjects/Managers";

    // Higher runs earlier.
    [[nodiscard]] virtual int InitializationPriority() const { return 0; }
    virtual void InitializeSingleton() = 0;

    void Fields(engine::FieldVisitor& v) override { v.Field("includeInBuild", includeInBuild); }
};

template <class T>
class RuntimeScriptableSingleton : public BaseRuntimeScriptableSingleton {
public:
    // The live asset; an error when the initializer has not brought it to life.
    static T& Instance() {
        if (!*instance_) {
            throw engine::GameError(std::string(engine::ShortTypeName<T>()) + " not initialized.");
        }
        return **instance_;
    }
    [[nodiscard]] static bool IsInitialized() { return *instance_ != nullptr; }

    static std::string DefaultFileName() { return std::string(engine::ShortTypeName<T>()); }
    static std::string DefaultFilePath() {
        return std::string(DefaultFileFolder) + "/" + DefaultFileName() + ".asset";
    }

    T& Myself() { return static_cast<T&>(*this); }

    // The base step every override runs first.
    void InitializeSingleton() override {
        if (!includeInBuild) {
            throw engine::GameError("Initializing EDITOR ONLY RuntimScriptableSingleton " +
                                    engine::FullTypeName<T>());
        }
        if (*instance_ && *instance_ != &Myself()) {
            throw engine::GameError("Singleton error " + engine::FullTypeName<T>());
        }
        instance_ = &Myself();
        engine::Log::Info(" <Color=white> |" + std::to_string(InitializationPriority()) +
                          "|</color> <Color=green> " + ToString() + "  </color> ");
    }

protected:
    static inline engine::Static<T*> instance_{nullptr};
};
