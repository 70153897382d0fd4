// Plain mesh data that the renderer draws: positions, normals, vertex colours, uvs and triangle
// indices, split into sub-meshes. The renderer uploads a mesh once and caches it by `id`; a mesh
// that is rebuilt in place (the field-of-view fan, for example) calls MarkChanged() so that the
// next draw uploads it again.
//
// Conventions: the world is left-handed and Y-up (X right, Z forward). A triangle's front is the
// side its clockwise winding is seen from, so cross(b - a, c - a) points outwards.
// The vertex colour's alpha is a tint mask, not an opacity: 1 takes the material's "_Color",
// 0 keeps the vertex colour as it is (eyes and faces on a body that skins recolour).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half size per axis
};

class MeshData {
public:
    MeshData();
    MeshData(const MeshData& other);
    MeshData& operator=(const MeshData& other);
    MeshData(MeshData&& other) noexcept;
    MeshData& operator=(MeshData&& other) noexcept;
    ~MeshData() = default;

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position, unit length
    std::vector<Color> colors;     // one per position, or empty (white, tint 1)
    std::vector<Vector2> uvs;      // one per position, or empty
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh over all indices
    Bounds bounds;
    // A cheaper closed shell that outline materials draw in place of this mesh: the silhouette
    // without its small details, welded so that pushing it out along its normals opens no
    // cracks (see WeldForOutline). Null: outlines draw the mesh itself. Shared by copies, as it
    // is never changed once built.
    std::shared_ptr<const MeshData> outlineHull;

    // Unique for the life of the program; a copy gets a new one.
    [[nodiscard]] uint64_t Id() const { return id_; }
    // Bumped by MarkChanged(); the renderer re-uploads when it differs from its cached copy.
    [[nodiscard]] uint32_t Revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    [[nodiscard]] size_t VertexCount() const { return positions.size(); }
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }
    [[nodiscard]] size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    // The index range of sub-mesh `i`; an index past the last gives the last one, so that extra
    // materials draw the last sub-mesh again (how an outline material is added to a body).
    [[nodiscard]] SubMesh GetSubMesh(size_t i) const;

    // Smooth normals from the triangles (area weighted). Vertices that are not shared between
    // faces keep their faces' normal, so flat-shaded meshes stay flat.
    void RecalculateNormals();
    void RecalculateBounds();
    // Empties every list but keeps their capacity (meshes rebuilt every frame).
    void Clear();

    // Empty when the mesh can be drawn; otherwise what is wrong with it, naming the mesh.
    [[nodiscard]] std::string Validate() const;

    // Whether every triangle is flat: its three corners have the same normal and the same tint
    // mask (colour alpha). The renderer lights such meshes per vertex, which on them gives the
    // same picture as lighting each pixel. A mesh without triangles is flat. Call on a valid
    // mesh (Validate).
    [[nodiscard]] bool IsFlatShaded() const;

private:
    uint64_t id_;
    uint32_t revision_ = 0;
};

}  // namespace engine
