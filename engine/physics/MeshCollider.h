// Static geometry from a mesh by name (the level's art): its triangles as they are, or, with
// `convex`, their convex hull (the only form a moving body may use). The mesh comes from the
// mesh source the game installs (Physics::SetMeshSource); an unknown name is a GameError when
// the collider is built.
#pragma once

#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    [[nodiscard]] const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string name);
    [[nodiscard]] bool convex() const { return convex_; }
    void SetConvex(bool convex);

    void Fields(FieldVisitor& visitor) override;
    void Describe(ColliderShape& shape) const override;

private:
    std::string mesh_;
    bool convex_ = false;
};

}  // namespace engine
