/*
 * Holds the name of the mesh a collider is built from and passes it on in Describe; the name is
 * looked up when the world builds the shape, so SetMesh accepts any text.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/FieldVisitor.h"

namespace engine {

void MeshCollider::SetMesh(std::string name) {
    mesh_ = std::move(name);
    Changed();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    Changed();
}

void MeshCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("mesh", mesh_);
    visitor.Field("convex", convex_);
}

void MeshCollider::Describe(ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = center();
    shape.mesh = mesh_;
    shape.convex = convex_;
}

}  // namespace engine
