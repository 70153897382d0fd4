/*
 * Loads, activates and unloads scenes, at once or in steps, on state held by the current engine.
 * LoadScene does everything in one call; the async functions only queue an operation, which
 * UpdateOperations moves on by one stage per call. Both load routes end in Activate, while unloads
 * and Single loads take scenes out through Remove. Slot 0 of the scene list holds the
 * DontDestroyOnLoad scene, which is passed over by both, so it can become the active scene when no
 * other is loaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"

namespace engine {

SceneManager::Impl& SceneManager::Get() {
    return *Engine::Current().scenes_;
}

namespace {
class NoSceneSource final : public SceneSource {
public:
    std::unique_ptr<Prepared> Prepare(const std::string& path) override {
        throw GameError("No scene source to load \"" + path + "\"");
    }
    void Build(Scene&, Prepared&) override {}
};
}  // namespace

void SceneManager::SetSource(std::shared_ptr<SceneSource> source) {
    Get().source = std::move(source);
}

// Takes the last path segment and drops a .json ending: "levels/Cave.json" gives "Cave". A segment
// that is just ".json" is kept whole, so the stripping never leaves an empty name.
std::string SceneManager::NameFromPath(const std::string& path) {
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}

namespace {
// Takes the stored pointer by reference so the fallback is kept; with it, a load fails in Prepare
// with a GameError instead of reaching a null source.
SceneSource& SourceOf(std::shared_ptr<SceneSource>& source) {
    if (!source) source = std::make_shared<NoSceneSource>();
    return *source;
}
}  // namespace

Scene& SceneManager::LoadScene(const std::string& path, LoadSceneMode mode) {
    auto& impl = Get();
    // Preparing comes before the scene enters the list, so a read that throws leaves the scenes as
    // they were.
    auto prepared = SourceOf(impl.source).Prepare(path);
    auto owned = std::make_unique<Scene>(NameFromPath(path), path);
    Scene& scene = *owned;
    impl.scenes.push_back(std::move(owned));
    impl.BuildOrDiscard(scene, *prepared);
    impl.Activate(scene, mode);
    impl.loaded.Invoke(scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->path_ = path;
    op->stage_ = mode == LoadSceneMode::Single ? 10 : 0;  // 10+ marks single mode
    Get().ops.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
    auto& impl = Get();
    Scene* scene = GetSceneByPath(nameOrPath);
    if (!scene) scene = GetSceneByName(nameOrPath);
    // A scene still loading is not loaded yet: its load operation would lose its scene.
    if (!scene || scene == impl.scenes[0].get() || scene->unloading_ || !scene->isLoaded()) {
        throw GameError("Scene to unload is not loaded: " + nameOrPath);
    }
    // Set now although removal waits for UpdateOperations: lookups skip the scene from here on,
    // and a second request throws unless another scene matches.
    scene->unloading_ = true;
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->scene_ = scene;
    op->path_ = scene->path();
    impl.ops.push_back(op);
    return op;
}

void SceneManager::UpdateOperations() {
    auto& impl = Get();
    const std::size_t count = impl.ops.size();
    // Operations queued by handlers wait for the next call; the second bound covers a list that
    // shrank meanwhile.
    for (std::size_t i = 0; i < count && i < impl.ops.size(); ++i) {
        auto op = impl.ops[i];  // copy: completion handlers may add operations
        if (op->isDone_) continue;
        if (op->kind_ == AsyncOperation::Kind::Unload) {
            // Null when a Single load removed the scene first.
            if (Scene* scene = std::exchange(op->scene_, nullptr)) impl.Remove(*scene);
            op->progress_ = 1;
            // Marked done before the handlers run, so they see a finished operation whose scene()
            // is null.
            op->isDone_ = true;
            op->completed.Invoke(*op);
            continue;
        }
        const bool single = op->stage_ >= 10;
        // Increments leave the tens digit alone: a Single load runs through 10, 11, 12 and an
        // Additive one through 0, 1, 2, so either needs at least three calls.
        switch (op->stage_ % 10) {
            case 0:  // read and check the file
                op->prepared_ = SourceOf(impl.source).Prepare(op->path_);
                op->progress_ = 0.45f;
                ++op->stage_;
                break;
            case 1: {  // build the objects, not yet active
                auto owned = std::make_unique<Scene>(NameFromPath(op->path_), op->path_);
                op->scene_ = owned.get();
                impl.scenes.push_back(std::move(owned));
                try {
                    impl.BuildOrDiscard(*op->scene_, *op->prepared_);
                } catch (...) {
                    // The scene is gone; end the operation so it is not retried, and let the
                    // error go on up to the caller.
                    op->scene_ = nullptr;
                    op->isDone_ = true;
                    // The local copy keeps the operation alive past this erase. The throw skips
                    // the cleanup below, so finished operations may stay listed until a later
                    // call.
                    std::erase(impl.ops, op);
                    throw;
                }
                op->prepared_.reset();
                op->progress_ = 0.9f;
                ++op->stage_;
                break;
            }
            default:  // activate once allowed
                if (!op->allowSceneActivation) break;
                impl.Activate(*op->scene_,
                              single ? LoadSceneMode::Single : LoadSceneMode::Additive);
                op->progress_ = 1;
                op->isDone_ = true;
                impl.loaded.Invoke(*op->scene_);
                op->completed.Invoke(*op);
                break;
        }
    }
    std::erase_if(impl.ops, [](const auto& o) { return o->isDone_; });
}

void SceneManager::Impl::Remove(Scene& scene) {
    // A pending unload of this scene has nothing left to do.
    for (auto& op : ops) {
        if (op->scene_ == &scene && op->kind_ == AsyncOperation::Kind::Unload) op->scene_ = nullptr;
    }
    Engine::Current().DestroyRoots(scene);
    // Handlers get a scene that is still in the list and, if it was active, still the active one;
    // the Scene object itself goes only in the last step.
    unloaded.Invoke(scene);
    if (active == &scene) {
        active = nullptr;
        for (auto& s : scenes) {
            // There is no break, so the last loaded scene wins: with slots 0, A, B, C and an
            // active A removed, C becomes active.
            if (s.get() != &scene && s.get() != scenes[0].get() && s->isLoaded()) active = s.get();
        }
        if (!active) active = scenes[0].get();
    }
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
}

void SceneManager::Impl::Activate(Scene& scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Collected first because Remove erases from scenes, which would break a loop running over
        // it.
        std::vector<Scene*> others;
        for (auto& s : scenes) {
            // Scenes still loading are left to finish; their own mode applies when they activate.
            if (s.get() != &scene && s.get() != scenes[0].get() && s->isLoaded()) {
                others.push_back(s.get());
            }
        }
        for (Scene* s : others) Remove(*s);
        active = &scene;
    }
    scene.loaded_ = true;
    // Loops over a copy, so a refresh that adds or removes roots cannot upset the iteration.
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* root : roots) {
        if (root->IsAlive()) root->RefreshActive();
    }
}

Scene& SceneManager::GetActiveScene() {
    return *Get().active;
}
void SceneManager::SetActiveScene(Scene& scene) {
    Get().active = &scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Get().scenes) {
        if (s->name() == name && !s->unloading_) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByPath(const std::string& path) {
    // Without this, an empty argument would match a scene whose own path is empty.
    if (path.empty()) return nullptr;
    for (auto& s : Get().scenes) {
        if (s->path() == path && !s->unloading_) return s.get();
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Get().scenes.size());
}
Scene& SceneManager::GetSceneAt(int index) {
    // A bad index throws std::out_of_range; a negative one converts to a huge unsigned value and
    // throws too.
    return *Get().scenes.at(static_cast<std::size_t>(index));
}
Scene& SceneManager::DontDestroyOnLoadScene() {
    return *Get().scenes[0];
}
Event<Scene&>& SceneManager::sceneLoaded() {
    return Get().loaded;
}
Event<Scene&>& SceneManager::sceneUnloaded() {
    return Get().unloaded;
}

}  // namespace engine
