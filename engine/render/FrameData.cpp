// Frame data helpers.
#include "engine/render/FrameData.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void FrameData::Clear() {
    meshes.clear();
    materialRefs.clear();
    ribbons.clear();
    ribbonPoints.clear();
    particles.clear();
    ui.clear();
}

// Keeps only the mesh's address but copies the material pointers into the shared pool, so the
// caller's list may be temporary.
void FrameData::AddMesh(const MeshData& mesh, std::span<const Material* const> materials,
                        const Matrix4& world) {
    MeshDraw d;
    d.mesh = &mesh;
    // Taken before the insert: with 5 pointers in the pool, two new materials give firstMaterial 5
    // and the pool grows to 7.
    d.firstMaterial = static_cast<uint32_t>(materialRefs.size());
    d.materialCount = static_cast<uint32_t>(materials.size());
    d.world = world;
    materialRefs.insert(materialRefs.end(), materials.begin(), materials.end());
    meshes.push_back(d);
}

void FrameData::AddMesh(const MeshData& mesh, const Material& material, const Matrix4& world) {
    const Material* list[1] = {&material};
    AddMesh(mesh, list, world);
}

void FrameData::AddMesh(const MeshData& mesh, const Material& material, const Material& outline,
                        const Matrix4& world) {
    // The order matters: material i draws sub-mesh i, so on a mesh with one sub-mesh the outline,
    // as the extra material, draws that same sub-mesh again.
    const Material* list[2] = {&material, &outline};
    AddMesh(mesh, list, world);
}

void FrameData::AddLine(std::span<const Vector3> points, float widthStart, float widthEnd,
                        const Color& colorStart, const Color& colorEnd) {
    AddTrail(points, widthStart, widthEnd, colorStart, colorEnd, false);
}

void FrameData::AddTrail(std::span<const Vector3> points, float widthHead, float widthTail,
                         const Color& colorHead, const Color& colorTail, bool additive) {
    if (points.size() < 2) return;
    // Reserves only on first use, room for 1024 points and 128 ribbons; Clear() keeps it for later
    // frames.
    if (ribbonPoints.capacity() == 0) ribbonPoints.reserve(kRibbonPointBudget);
    if (ribbons.capacity() == 0) ribbons.reserve(kRibbonPointBudget / 8);
    RibbonDraw r;
    r.firstPoint = static_cast<uint32_t>(ribbonPoints.size());
    r.pointCount = static_cast<uint32_t>(points.size());
    r.widthStart = widthHead;
    r.widthEnd = widthTail;
    r.colorStart = colorHead;
    r.colorEnd = colorTail;
    r.additive = additive;
    ribbonPoints.insert(ribbonPoints.end(), points.begin(), points.end());
    ribbons.push_back(r);
}

// Scaling the rotation's columns applies the scale first, then rotation, then translation. With
// scale 2, no rotation and position (1, 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
Matrix4 TrsMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine
