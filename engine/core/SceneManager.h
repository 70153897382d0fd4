// The scene manager: scenes load additively by path; a load completes over several frames with a
// progress value, holds at 0.9 until activation is allowed, and then activates its objects (their
// Awake and OnEnable run then). Unloading destroys the scene's objects. Objects marked
// DontDestroyOnLoad live in a scene of their own that is never unloaded. The manager's state
// belongs to the running engine, so every run starts with no scenes but its two own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static void SetSource(std::shared_ptr<SceneSource> source);

    // Loads and activates at once (the first scene).
    static Scene& LoadScene(const std::string& path, LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& path, LoadSceneMode mode = LoadSceneMode::Additive);
    // By scene name or path. An unknown scene is an error.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& nameOrPath);

    [[nodiscard]] static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    [[nodiscard]] static Scene* GetSceneByName(const std::string& name);
    [[nodiscard]] static Scene* GetSceneByPath(const std::string& path);
    [[nodiscard]] static int sceneCount();
    [[nodiscard]] static Scene& GetSceneAt(int index);
    [[nodiscard]] static Scene& DontDestroyOnLoadScene();

    static Event<Scene&>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();

    // Engine side: advances pending operations by one frame.
    static void UpdateOperations();

    // "content/scenes/Level01.json" or "scenes/Level01" -> "Level01".
    static std::string NameFromPath(const std::string& path);

private:
    friend class Engine;
    struct Impl;
    static Impl& Get();
};

// The manager's state, owned by the engine.
struct SceneManager::Impl {
    std::shared_ptr<SceneSource> source;
    std::vector<std::unique_ptr<Scene>> scenes;  // [0] survives scene loads
    Scene* active = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
    Event<Scene&> loaded, unloaded;

    void Activate(Scene& scene, LoadSceneMode mode);
    // Builds a scene's objects; when that fails, the half-built scene leaves the list.
    void BuildOrDiscard(Scene& scene, SceneSource::Prepared& prepared) {
        try {
            source->Build(scene, prepared);
        } catch (...) {
            Remove(scene);
            throw;
        }
    }
    void Remove(Scene& scene);
};

}  // namespace engine
