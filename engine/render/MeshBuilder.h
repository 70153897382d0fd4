// Appends low-poly primitives to a MeshData: boxes, ellipsoids, cylinders and cones, tori,
// discs, extruded outlines and the field-of-view fan. Every primitive goes through the current
// transform and colour, and every triangle is wound so that its front faces outwards (the
// renderer culls back faces). Call Finish() once done to set the bounds.
#pragma once

#include <span>

#include "engine/render/MeshData.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& target) : mesh_(target) {}

    // Transform of the primitives added from now on (object space of the mesh).
    void SetTransform(const Matrix4& m);
    void ResetTransform() { SetTransform(Matrix4(1.0f)); }
    // Vertex colour; alpha is the tint mask (1: recoloured by the material's "_Color").
    void SetColor(const Color& c) { color_ = c; }
    // Scales the segment and ring counts of the round primitives added from now on (1: as
    // asked), for a cheaper copy of a mesh such as its outline shell. Counts below 8 are shapes
    // (a square pyramid, a hexagonal prism) and stay; the others keep at least 6.
    void SetDetail(float detail) { detail_ = detail; }

    // Corners in clockwise order seen from the front.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    void AddBox(const Vector3& center, const Vector3& size);
    // Smooth ellipsoid; `segments` around Y (>= 3), `rings` from pole to pole (>= 2).
    void AddEllipsoid(const Vector3& center, const Vector3& radii, int segments, int rings);
    // A ring of `segments` around Y from `baseCenter` up by `height`; top radius 0 makes a cone.
    void AddCylinder(const Vector3& baseCenter, float radiusBottom, float radiusTop, float height,
                     int segments, bool smooth = true, bool caps = true);
    // A torus lying in the XZ plane.
    void AddTorus(const Vector3& center, float majorRadius, float minorRadius, int segments,
                  int sides);
    // An upward-facing disc.
    void AddDisc(const Vector3& center, float radius, int segments);
    // A polygon outline in the XY plane (any winding, may be concave, no holes) extruded from
    // z = -depth/2 to +depth/2, with flat sides.
    void AddExtrudedPolygon(std::span<const Vector2> outline, float depth);

    // Bounds from the positions; call once after the last primitive.
    void Finish();

private:
    uint32_t AddVertex(const Vector3& localPos, const Vector3& localNormal, const Vector2& uv);
    // Adds the triangle with the winding whose front faces along `outward` (in mesh space).
    void AddOrientedTriangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward);
    [[nodiscard]] int Detailed(int count) const;

    MeshData& mesh_;
    Matrix4 transform_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
    Color color_ = Color::White();
    float detail_ = 1.0f;
};

// A shell of `mesh` for an outline to push out along its normals: vertices at the same place
// (within `tolerance`) become one, with the average of their normals, so that the seams of flat
// faces and of touching primitives stay closed when pushed out. Only positions, normals and
// triangles are kept (one sub-mesh); triangles that collapse are dropped.
[[nodiscard]] MeshData WeldForOutline(const MeshData& mesh, float tolerance = 1e-4f);

// Triangle edges that no other triangle runs the other way: 0 for a closed, consistently wound
// shell (what an outline pushed out along the normals needs).
[[nodiscard]] size_t OpenEdgeCount(const MeshData& mesh);

// The field-of-view fan: the origin, then `rays + 1` points on the arc of `radius` spread over
// `angleDegrees` centred on +Z, facing up; triangles (0, i + 1, i + 2). Rebuilds `out` in place.
void BuildFanMesh(MeshData& out, float angleDegrees, float radius, int rays);

}  // namespace engine
