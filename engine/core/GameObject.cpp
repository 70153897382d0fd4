/*
 * Builds game objects, keeps each one's active state in step with its parent and scene, and runs
 * component hooks when that state flips. Creation and SetActive lead to RefreshActive, which walks
 * down the tree and calls ActivateComponent or DeactivateComponent; flags on each component keep
 * the hooks paired. The engine takes over every new object, scenes list only the roots, and
 * Destroy just passes requests to the engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The Transform is marked awoken and isTransform_, so ActivateComponent gives it neither Awake nor
// OnEnable. transform_ borrows from components_, which owns it.
GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->isTransform_ = true;
    transform->awoken_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Create(std::move(name), SceneManager::GetActiveScene());
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    Engine::Current().Register(std::move(owned));
    scene.roots_.PushBack(object);
    object.RefreshActive();
    return object;
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    // The object starts as a root of the parent's scene. Only the Transform exists at this point,
    // so activation runs no component hooks.
    GameObject& object = Create(std::move(name), parent.gameObject().scene());
    object.transform().SetParent(&parent, false);
    return object;
}

std::string GameObject::GetPath() const {
    std::string path = name_;
    for (Transform* p = transform_->parent(); p; p = p->parent()) {
        path = p->gameObject().GetName() + "/" + path;
    }
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (destroying_)
        throw GameError("Cannot add a component to " + name_ + " while it is destroyed");
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().RegisterBehaviour(c);
    // On an inactive object Awake waits until RefreshActive first activates it.
    if (activeInHierarchy_) ActivateComponent(c);
    return c;
}

void GameObject::RefreshActive() {
    if (destroying_) return;
    const Transform* parent = transform_->parent();
    // The parent's flag already covers its own ancestors, so one step up is enough. With
    // activeSelf_ true under an inactive parent, now is false and no hook runs.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_
                                     : scene_->isLoaded() && !scene_->unloading_;
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // By index: hooks may add components to this object.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now) {
            ActivateComponent(*components_[i]);
        } else {
            DeactivateComponent(*components_[i]);
        }
    }
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call did the children
    // The children as they stand now (hooks may add or move children while they run), on one
    // scratch stack that the nested calls share, so that a warm call allocates nothing.
    static thread_local std::vector<Transform*> pending;
    // Nested calls stack their ranges above this one: with three children at 0 to 2, the first
    // child's own two take 3 and 4 and are popped before index 1 is read. Indexing survives a
    // reallocation by such a call.
    const std::size_t from = pending.size();
    const std::vector<Transform*>& children = transform_->children();
    pending.insert(pending.end(), children.begin(), children.end());
    const std::size_t to = pending.size();
    // The destructor trims the shared stack even when a hook throws.
    struct Pop {
        std::size_t at;
        ~Pop() { pending.resize(at); }
    } pop{from};
    for (std::size_t i = from; i < to; ++i) pending[i]->gameObject().RefreshActive();
}

void GameObject::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!activeInHierarchy_ || !c.IsAlive()) return;  // Awake deactivated the object
    }
    if (c.enabled_ && !c.enableCalled_ && !c.isTransform_) {
        // Set before the hook, so a nested activation cannot run OnEnable twice.
        c.enableCalled_ = true;
        c.OnEnable();
        Engine::Current().QueueStart(c);
    }
}

void GameObject::DeactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // Routines stop even if OnEnable never ran.
    Engine::Current().routines().StopAllFor(c);
}

void Destroy(GameObject& object) {
    Engine::Current().QueueDestroy(object);
}
void Destroy(Component& component) {
    Engine::Current().QueueDestroy(component);
}
void DestroyImmediate(GameObject& object) {
    Engine::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& object) {
    // Passing a child moves its whole tree. Each object stores its own scene pointer, so all
    // descendants are rewritten too.
    Transform& root = object.transform().root();
    GameObject& top = root.gameObject();
    Scene& target = SceneManager::DontDestroyOnLoadScene();
    if (top.scene_ == &target) return;
    top.scene_->roots_.Remove(top);
    target.roots_.PushBack(top);
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = &target;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

}  // namespace engine
