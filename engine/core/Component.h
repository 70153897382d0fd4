// Components: behaviour attached to a GameObject. Lifecycle hooks, in the order the engine calls
// them (tested in tests/core):
//   Awake      once, when the object first becomes active in the hierarchy ("at creation")
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before the component's first Update, at the start of the frame after it
//              was enabled (objects created during a frame start in the next)
//   per frame: FixedUpdate (0..n fixed steps, each followed by the physics step), Update,
//              routines, LateUpdate, end-of-frame routines, rendering, deferred destroys
//   OnDisable  when disabled or deactivated, and before destruction
//   OnDestroy  once, at destruction (only for components that were awoken)
// Hierarchy hooks, whenever they happen: OnTransformParentChanged on the components of an object
// given another parent (or made a root), OnTransformChildrenChanged on those of an object that
// gained, lost or reordered children (not called for children destroyed with their parent).
// Routines started on a component belong to it: they end, never resumed, when its object is
// deactivated or destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Component;

namespace detail {
// Set by the empty base FixedUpdate, Update and LateUpdate: the engine then knows that the
// component's type has nothing to do in that phase and stops calling it there.
inline bool defaultHookRan = false;
std::size_t& FixedSlot(Component& c);
std::size_t& UpdateSlot(Component& c);
std::size_t& LateSlot(Component& c);
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& GetName() const override;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy of a loaded scene.
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine hosted by this component: its first step runs at once, inside this call.
    // With `slot`, the handle is stored there before the first step runs.
    RoutineHandle StartCoroutine(Routine routine, RoutineHandle* slot = nullptr);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Editor fields: the loader, prefab instantiation and debugging views walk them.
    virtual void Fields(FieldVisitor& visitor);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Overrides need not (and should not) call these: they only tell the engine that the
    // phase is unused.
    virtual void FixedUpdate() { detail::defaultHookRan = true; }
    virtual void Update() { detail::defaultHookRan = true; }
    virtual void LateUpdate() { detail::defaultHookRan = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class RoutineScheduler;
    friend std::size_t& detail::FixedSlot(Component&);
    friend std::size_t& detail::UpdateSlot(Component&);
    friend std::size_t& detail::LateSlot(Component&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;
    bool destroyQueued_ = false;
    int routineCount_ = 0;  // routines hosted here, so deactivation skips the scan when 0
    // Places in the engine's per-phase lists (none for a phase the type does not use).
    std::size_t fixedSlot_ = static_cast<std::size_t>(-1);
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::size_t lateSlot_ = static_cast<std::size_t>(-1);
};

inline std::size_t& detail::FixedSlot(Component& c) {
    return c.fixedSlot_;
}
inline std::size_t& detail::UpdateSlot(Component& c) {
    return c.updateSlot_;
}
inline std::size_t& detail::LateSlot(Component& c) {
    return c.lateSlot_;
}

}  // namespace engine
