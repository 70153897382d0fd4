/*
 * Loads the initializer asset, checks and sorts the singletons it lists, then runs
 * InitializeSingleton on each in turn. The first failure ends the run and passes to the caller,
 * with the asset's file name put in front when it is known.
 */
#include "game/bases/RuntimeScriptableSingletonInitializer.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Resources.h"

void RuntimeScriptableSingletonInitializer::Initialize() {
    auto* asset = engine::Resources::Load<RuntimeScriptableSingletonInitializer>(DefaultFileName);
    if (!asset)
        throw engine::GameError("RuntimeScriptableSingletonInitializer not found in any Resources");
    asset->InitializeElements();
}

// Forgets only the initializer, which lets InitializeElements run again; the listed singletons
// keep their own instance pointers.
void RuntimeScriptableSingletonInitializer::Clear() {
    instance_ = nullptr;
}

void RuntimeScriptableSingletonInitializer::InitializeElements() {
    if (*instance_)
        throw engine::GameError("RuntimeScriptableSingletonInitializer already initialized");
    // Set before the work starts, so a run that fails part way still counts as initialized and a
    // retry throws until Clear is called.
    instance_ = this;
#ifdef BRISKO_DEV_BUILD
    engine::Log::SetEnabled(true);
#else
    engine::Log::SetEnabled(false);
    engine::Log::Info("RelEaSe VeRsiOn: DeBuG DiSaBlEd");
#endif
    engine::Log::Info("<COLOR=white>---RuntimeScriptableSingleton Initializer---</color>");

    // The whole list is checked before anything is initialized, so a missing asset stops the start
    // with no singleton half way through.
    std::vector<BaseRuntimeScriptableSingleton*> ordered;
    for (const auto& ref : elements) {
        if (!ref)
            throw engine::GameError("RuntimeScriptableSingletonInitializer lists a missing asset");
        ordered.push_back(ref.Get());
    }
    // Highest priority first. Equal priorities keep the listed order, so a run is repeatable.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) {
        // Priorities 0, 10, 0 in the list run as 10, then the two zeros as listed.
        return a->InitializationPriority() > b->InitializationPriority();
    });
    for (auto* asset : ordered) {
        try {
            asset->InitializeSingleton();
        } catch (const engine::GameError& e) {
            // A setting missing from the asset's file fails here: name the file to fix.
            const auto file = engine::AssetDatabase::FileOf(asset->GetName());
            if (file.empty()) throw;
            throw engine::GameError(engine::ContentPaths::DisplayPath(file) + ": " + e.what());
        }
    }
}
