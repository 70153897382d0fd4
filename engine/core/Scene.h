// A scene (its root objects, name and path), where scene content comes from, and the operation
// of a scene load or unload. The scene manager (engine/core/SceneManager.h) runs the loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SlotList.h"

namespace engine {

class GameObject;
namespace detail {
std::size_t& RootSlot(GameObject& object);
}

class Scene {
public:
    Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // True once activated; objects of a scene that is still loading are not active.
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] const std::vector<GameObject*>& GetRootGameObjects() const {
        return roots_.items();
    }
    [[nodiscard]] int rootCount() const { return static_cast<int>(roots_.size()); }
    // A root object by name, or a descendant by "Root/Child/..." path; null when absent.
    [[nodiscard]] GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject&);
    std::string name_;
    std::string path_;
    bool loaded_ = false;
    bool unloading_ = false;
    SlotList<GameObject, &detail::RootSlot> roots_;
};

// Where scene content comes from (the content module provides the JSON one). Prepare reads and
// checks the file; Build creates the scene's objects from what Prepare returned.
class SceneSource {
public:
    struct Prepared {
        virtual ~Prepared() = default;
    };
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<Prepared> Prepare(const std::string& path) = 0;
    virtual void Build(Scene& scene, Prepared& prepared) = 0;
};

class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return isDone_; }
    // While false, a load that has finished reading holds at progress 0.9.
    bool allowSceneActivation = true;
    // Raised once, when the operation is done.
    Event<AsyncOperation&> completed;
    [[nodiscard]] Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    enum class Kind { Load, Unload } kind_ = Kind::Load;
    int stage_ = 0;
    float progress_ = 0;
    bool isDone_ = false;
    Scene* scene_ = nullptr;
    std::string path_;
    std::unique_ptr<SceneSource::Prepared> prepared_;
};

}  // namespace engine
