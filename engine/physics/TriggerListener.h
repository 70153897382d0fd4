// Interfaces through which components hear trigger contacts. A component that derives from one
// of them (besides Component) is called for every contact of the colliders on its object, and of
// colliders attached to a rigid body on its object. Contacts are delivered after each physics
// step, enter before stay before exit; each enter is matched by exactly one exit, which also
// comes when the other collider is disabled or destroyed while inside (then at once, from its
// disable hook, while it still exists).
//
// Planar contacts are those between planar colliders: shapes on the ground plane whose height
// is ignored. They have their own interface, so a component hears only the kind it asks for.
#pragma once

namespace engine {

class Collider;

class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    TriggerListener() = default;
    ~TriggerListener() = default;
};

class PlanarTriggerListener {
public:
    virtual void OnPlanarTriggerEnter(Collider& /*other*/) {}
    virtual void OnPlanarTriggerStay(Collider& /*other*/) {}
    virtual void OnPlanarTriggerExit(Collider& /*other*/) {}

protected:
    PlanarTriggerListener() = default;
    ~PlanarTriggerListener() = default;
};

}  // namespace engine
