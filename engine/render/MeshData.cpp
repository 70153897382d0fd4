// Mesh data bookkeeping: ids, normals, bounds and validation.
#include "engine/render/MeshData.h"

#include <cmath>

#include <atomic>

namespace engine {

namespace {
// Ids start at 1 and the counter is atomic, so meshes made on different threads still get distinct
// ids. Relaxed ordering is enough because only uniqueness matters, not the order relative to other
// memory.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

MeshData::MeshData() : id_(NextMeshId()) {}

// The revision is not copied: it starts at 0 again, which fits because the new id has no cached
// upload to compare with. The outline hull is shared by pointer, not duplicated.
MeshData::MeshData(const MeshData& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      subMeshes(other.subMeshes),
      bounds(other.bounds),
      outlineHull(other.outlineHull),
      id_(NextMeshId()) {}

MeshData& MeshData::operator=(const MeshData& other) {
    // Self-assignment leaves the revision alone, so it causes no needless upload.
    if (this == &other) return *this;
    name = other.name;
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    uvs = other.uvs;
    indices = other.indices;
    subMeshes = other.subMeshes;
    bounds = other.bounds;
    outlineHull = other.outlineHull;
    // The contents changed under the same id: the cached upload must be replaced.
    MarkChanged();
    return *this;
}

// Id and revision move together with the contents, so an upload cached for the source stays valid
// for the new mesh and is not repeated.
MeshData::MeshData(MeshData&& other) noexcept
    : name(std::move(other.name)),
      positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      colors(std::move(other.colors)),
      uvs(std::move(other.uvs)),
      indices(std::move(other.indices)),
      subMeshes(std::move(other.subMeshes)),
      bounds(other.bounds),
      outlineHull(std::move(other.outlineHull)),
      id_(other.id_),
      revision_(other.revision_) {
    // The moved-from husk must not alias the cache entry that now belongs to this mesh.
    other.id_ = NextMeshId();
    other.revision_ = 0;
}

// Unlike the move constructor, the target keeps its own id and takes only the contents; its
// revision therefore has to be bumped, or the renderer would go on drawing the old upload.
MeshData& MeshData::operator=(MeshData&& other) noexcept {
    if (this == &other) return *this;
    name = std::move(other.name);
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    colors = std::move(other.colors);
    uvs = std::move(other.uvs);
    indices = std::move(other.indices);
    subMeshes = std::move(other.subMeshes);
    bounds = other.bounds;
    outlineHull = std::move(other.outlineHull);
    MarkChanged();
    other.id_ = NextMeshId();
    other.revision_ = 0;
    return *this;
}

SubMesh MeshData::GetSubMesh(size_t i) const {
    // This test must come first: with an empty list, size() - 1 below would wrap around. With two
    // sub-meshes, index 5 is clamped to 1.
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return subMeshes[std::min(i, subMeshes.size() - 1)];
}

// Sums the face normals at each corner, then normalises the sums. The revision stays as it is, so
// a mesh that was already uploaded also needs MarkChanged().
void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0.0f));
    // Adding to t instead of subtracting from size() avoids wrap-around on lists shorter than 3.
    // Leftover indices are ignored: with 7, t takes 0 and 3 only.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised cross product: its length is twice the area, which weights the average.
        const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // Vertices used by no triangle, or only by degenerate ones, have a sum near zero; they get
        // straight up instead of a division that would give NaN.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
}

void MeshData::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first position rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // For x from -1 to 3 this gives centre 1 and half size 2.
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

// The name, id and outline hull stay; the bumped revision tells the renderer that the old upload
// is stale.
void MeshData::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    subMeshes.clear();
    bounds = {};
    MarkChanged();
}

bool MeshData::IsFlatShaded() const {
    // Normals of one face are copies of one vector; the tolerance only forgives rounding.
    constexpr float kSame = 1e-4f;
    const auto same = [&](uint32_t a, uint32_t b) {
        const Vector3 d = normals[a] - normals[b];
        if (std::abs(d.x) > kSame || std::abs(d.y) > kSame || std::abs(d.z) > kSame) return false;
        // Only alpha is compared, and exactly; red, green and blue may differ between corners
        // without affecting the result.
        return colors.empty() || colors[a].a == colors[b].a;
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!same(indices[i], indices[i + 1]) || !same(indices[i], indices[i + 2])) return false;
    }
    return true;
}

// Checks run in order and the first problem found is returned. Colours and uvs may be absent, but
// normals must match the positions in number. A mesh with every list empty passes.
std::string MeshData::Validate() const {
    const std::string who = "mesh '" + name + "': ";
    const size_t n = positions.size();
    if (normals.size() != n) {
        return who + std::to_string(normals.size()) + " normals for " + std::to_string(n) +
               " vertices";
    }
    if (!colors.empty() && colors.size() != n) {
        return who + std::to_string(colors.size()) + " colours for " + std::to_string(n) +
               " vertices";
    }
    if (!uvs.empty() && uvs.size() != n) {
        return who + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " vertices";
    }
    if (indices.size() % 3 != 0) {
        return who + std::to_string(indices.size()) + " indices is not a multiple of 3";
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n) {
            return who + "index " + std::to_string(indices[i]) + " at " + std::to_string(i) +
                   " is out of range (" + std::to_string(n) + " vertices)";
        }
    }
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const SubMesh& sm = subMeshes[s];
        // The sum is widened to 64 bits because in 32 bits a first index of 4294967295 plus 3
        // would wrap to 2 and pass as in range.
        if (sm.indexCount % 3 != 0 ||
            static_cast<uint64_t>(sm.firstIndex) + sm.indexCount > indices.size()) {
            return who + "sub-mesh " + std::to_string(s) + " is outside the index list";
        }
    }
    return {};
}

}  // namespace engine
