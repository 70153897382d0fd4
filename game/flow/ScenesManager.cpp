/*
 * Serves scene paths from the asset's lists and keeps a map from each id to the scene loaded under
 * it. A load runs as a coroutine on GlobalUpdate, reports progress while it waits, and enters the
 * map only when the scene is done; an unload leaves the map when its operation completes. Both
 * then run the caller's callback, so code that needs the scene present or gone belongs in that
 * callback, not after the call.
 */
#include "game/flow/ScenesManager.h"

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/bases/GlobalUpdate.h"

void ScenesManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("levels", levels);
    v.Field("bonusLevel", bonusLevel);
    v.Field("bonusLevels", bonusLevels);
    v.Field("canvas", canvas);
    v.Field("preload", preload);
    v.Field("levelsFolder", levelsFolder);
}

void ScenesManager::InitializeSingleton() {
    if (levels.empty()) throw engine::GameError("ScenesManager: \"levels\" lists no level scene");
    if (canvas.empty()) throw engine::GameError("ScenesManager: \"canvas\" names no scene");
    RuntimeScriptableSingleton::InitializeSingleton();
}

// With 5 levels and canLoop, index 7 gives 7 % 5 = 2 and index -1 gives (-1 + 5) % 5 = 4. An empty
// list skips the wrap, which would divide by zero, and ends in the range error.
std::string ScenesManager::GetLevelPath(int index, bool canLoop) const {
    const int count = static_cast<int>(levels.size());
    // Wraps forwards only: a negative index loops to the end of the list, never below 0.
    if (canLoop && count > 0) index = ((index % count) + count) % count;
    if (index < 0 || index >= count) {
        throw engine::GameError("Level index " + std::to_string(index) +
                                " is outside the level list (" + std::to_string(count) +
                                " levels)");
    }
    return levels[static_cast<std::size_t>(index)];
}

// The returned reference points into this asset's own fields, so it holds only while they stay
// unchanged.
const std::string& ScenesManager::GetBonusLevelPath(int bonusNumber) const {
    if (bonusLevels.empty()) return bonusLevel;
    const int count = static_cast<int>(bonusLevels.size());
    return bonusLevels[static_cast<std::size_t>(((bonusNumber % count) + count) % count)];
}

void ScenesManager::Load(const std::string& sceneName, const std::string& id,
                         std::function<void()> doneCallback) {
    if (activeScenes_.contains(id)) {
        // Unload erases the id before it runs this callback, so the second Load finds the id free
        // and goes on to load.
        Unload(id, [this, sceneName, id, doneCallback] { Load(sceneName, id, doneCallback); });
        return;
    }
    engine::Log::Info("Load:" + sceneName);
    auto operation =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    GlobalUpdate::_StartCoroutine(SceneRoutine(
        operation, nullptr, [this, sceneName, id, doneCallback](engine::AsyncOperation&) {
            activeScenes_[id] = sceneName;
            engine::SafeInvoke(doneCallback);
        }));
}

engine::Routine ScenesManager::SceneRoutine(
    std::shared_ptr<engine::AsyncOperation> asyncRoutine,
    std::function<void(float)> progressCallback,
    std::function<void(engine::AsyncOperation&)> doneCallback) {
    auto report = [&] {
        OnSceneLoadProgress().Invoke(asyncRoutine->progress());
        engine::SafeInvoke(progressCallback, asyncRoutine->progress());
    };
    // Holds the scene back until the first loop has seen progress reach 0.9; activation is then
    // allowed and the routine waits for isDone.
    asyncRoutine->allowSceneActivation = false;
    while (asyncRoutine->progress() < 0.9f) {
        co_await engine::NextFrame{};
        report();
    }
    asyncRoutine->allowSceneActivation = true;
    while (asyncRoutine->progress() < 0.9f) {
        co_await engine::NextFrame{};
        report();
    }
    // A named awaitable: g++ 12 destroys a temporary awaitable that owns a functor twice.
    engine::WaitUntil loaded{[asyncRoutine] { return asyncRoutine->isDone(); }};
    co_await loaded;
    engine::SafeInvoke(doneCallback, *asyncRoutine);
}

void ScenesManager::Unload(const std::string& id, std::function<void()> doneCallback) {
    const auto it = activeScenes_.find(id);
    if (it == activeScenes_.end()) throw engine::GameError("No scene is loaded under the id " + id);
    const std::string path = it->second;
    engine::Log::Info("Unload:" + path + " Id:" + id);
    auto operation = engine::SceneManager::UnloadSceneAsync(path);
    // The id is captured by value because the caller's string may be gone when the unload
    // completes.
    operation->completed.Subscribe([this, id, doneCallback](engine::AsyncOperation&) {
        activeScenes_.erase(id);
        engine::SafeInvoke(doneCallback);
    });
}
