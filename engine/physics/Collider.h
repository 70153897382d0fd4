// The shape of an object for the physics world. A collider on an object (or below one) with a
// Rigidbody moves with that body; without one it is static geometry that follows its Transform
// if something moves it. A trigger collider never pushes anything: it reports contacts (see
// TriggerListener.h). A planar collider lives on the ground plane (its height is ignored) and
// takes part only in planar contacts with other planar colliders.
//
// Sizes are in the object's local units and scale with the Transform (a sphere or capsule
// radius by the largest scale axis across its height). Changes made through the setters apply
// from the next physics step or query.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// What a collider asks the world to build (engine side).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box: full size per axis
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: full height, caps included
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    std::string mesh;     // mesh: the name the mesh source knows
    bool convex = false;  // mesh: its convex hull (needed on a dynamic body)
};

class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    [[nodiscard]] bool planar() const { return planar_; }
    void SetPlanar(bool planar);
    // The layer by name ("Default" unless content says otherwise); index through layer().
    [[nodiscard]] const std::string& layerName() const { return layerName_; }
    void SetLayer(std::string name);
    // The layer index; a GameError when the name is not a known layer.
    [[nodiscard]] int layer() const;
    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The enabled Rigidbody this collider moves with, or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void Fields(FieldVisitor& visitor) override;

    // Engine side: the shape to build.
    virtual void Describe(ColliderShape& shape) const = 0;
    // Engine side: the world's handle for this collider (-1 when not in a world).
    int worldHandle = -1;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Tells the world to rebuild this collider (after a field changed).
    void Changed();

private:
    bool isTrigger_ = false;
    bool planar_ = false;
    std::string layerName_ = "Default";
    Vector3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
