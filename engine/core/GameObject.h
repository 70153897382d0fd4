// A named thing in a scene: an active flag, a Transform, and the components it owns.
// The engine owns every GameObject; callers keep Ref<GameObject> across frames.
// Destroy is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene (or of `scene`).
    static GameObject& Create(std::string name);
    static GameObject& Create(std::string name, Scene& scene);
    static GameObject& Create(std::string name, Transform& parent);
    ~GameObject() override;

    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }
    // Names from the scene root: "Canvas/Main/PlayButton".
    [[nodiscard]] std::string GetPath() const;

    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    [[nodiscard]] bool IsDestroyQueued() const { return destroyQueued_; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject&);
    GameObject(std::string name, Scene& scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    // Recomputes activeInHierarchy for this subtree and runs the hooks of what changed.
    void RefreshActive();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    std::string name_;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    std::size_t storeIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Deferred to the end of the frame; destroying a component leaves its object.
void Destroy(GameObject& object);
void Destroy(Component& component);
// At once, hooks included; for engine code and tests.
void DestroyImmediate(GameObject& object);
// Moves a root object to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
