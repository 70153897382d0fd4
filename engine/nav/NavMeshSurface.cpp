/*
 * Turns a scene's colliders into the input of a navigation bake and ties that bake to the
 * component's life. Gather walks the colliders under the scene's roots and sorts each into floor
 * triangles, a carved footprint or nothing. For a footprint, Outline gives world points and Hull
 * reduces their x and z to a convex polygon. Start, OnEnable and OnDisable tell the navigation
 * world when the surface comes and goes; the bake itself runs later, when that world next needs
 * its mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// Extra depth under an obstacle's footprint, so the floor it stands on is carved too.
constexpr float kCarveBelow = 1.0f;

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, zero when the
// points are in line. For (0,0), (1,0), (1,1) it gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of points on the ground plane (Andrew's monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Too few points to enclose an area; Gather drops such a footprint by its size.
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    // Lower chain: a point that makes a right turn or lies in line is popped, which also removes
    // duplicates.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper chain, walked back from the last point but one. The bound t keeps the finished lower
    // chain from being popped.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the first point again, so the repeat is cut. Points all in line come
    // out as two.
    h.resize(k - 1);
    return h;
}

// World-space points that outline a collider's shape.
void Outline(const Collider& c, const ColliderShape& d, const Matrix4& m,
             std::vector<Vector3>& out) {
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = d.size * 0.5f;
            // The bits of i pick the signs: i = 5 gives +x, -y, +z.
            for (int i = 0; i < 8; ++i) {
                const Vector3 local =
                    d.center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
                out.push_back(Vector3(m * Vector4(local, 1.0f)));
            }
            break;
        }
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            const Vector3 s = glm::abs(c.transform().lossyScale());
            // The ring offsets below are added in world space, after the matrix, so the radius is
            // scaled here, by the largest axis.
            const float r = d.radius * std::max({s.x, s.y, s.z});
            Vector3 axis(0.0f);
            if (d.kind == ColliderShape::Kind::Capsule) {
                // Distance from the middle to each end sphere's centre: height 2 and radius 0.5
                // give 0.5. A capsule shorter than its diameter becomes a sphere.
                axis[std::clamp(d.direction, 0, 2)] = std::max(0.0f, d.height * 0.5f - d.radius);
            }
            // A sphere has a zero axis, so both turns give the same points and Hull removes the
            // doubles.
            for (const float end : {-1.0f, 1.0f}) {
                const Vector3 centre = Vector3(m * Vector4(d.center + axis * end, 1.0f));
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 0.7853982f;
                    out.push_back(centre + Vector3(std::cos(a) * r, -r, std::sin(a) * r));
                    out.push_back(centre + Vector3(std::cos(a) * r, r, std::sin(a) * r));
                }
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            std::vector<Vector3> positions;
            std::vector<std::uint32_t> indices;
            if (Physics::World().MeshTriangles(d.mesh, positions, indices)) {
                for (const Vector3& p : positions) out.push_back(Vector3(m * Vector4(p, 1.0f)));
            }
            break;
        }
    }
}

bool UnderCarve(const Collider& c, const std::vector<Ref<GameObject>>& carve) {
    for (const auto& ref : carve) {
        if (const GameObject* o = ref.Get()) {
            if (c.transform().IsChildOf(o->transform())) return true;
        }
    }
    return false;
}

}  // namespace

void NavMeshSurface::Fields(FieldVisitor& v) {
    v.Field("bake", settings);
    v.Field("walkableLayers", walkableLayers);
    v.Field("obstacleLayers", obstacleLayers);
    v.Field("carve", carve);
}

void NavMeshSurface::Gather(NavBuildInput& input, bool includeInactive) const {
    std::vector<Collider*> colliders;
    for (GameObject* root : gameObject().scene().GetRootGameObjects()) {
        const auto found = root->GetComponentsInChildren<Collider>(includeInactive);
        colliders.insert(colliders.end(), found.begin(), found.end());
    }
    const std::uint32_t walkable = walkableLayers.value();
    const std::uint32_t obstacles = obstacleLayers.value();
    std::vector<Vector3> outline;
    std::vector<Vector2> footprint;
    for (const Collider* c : colliders) {
        // With includeInactive only the collider's own switch counts, not whether its object is
        // active.
        const bool counts = includeInactive ? c->enabled() : c->isActiveAndEnabled();
        if (!counts || c->isTrigger() || c->planar()) continue;
        const int layer = c->layer();
        ColliderShape d;
        c->Describe(d);
        const Matrix4 m = c->transform().localToWorldMatrix();
        // Carving is tested first, so a collider on both layer masks is an obstacle and gives no
        // floor.
        if (UnderCarve(*c, carve) || ((obstacles >> layer) & 1u)) {
            outline.clear();
            Outline(*c, d, m, outline);
            if (outline.empty()) continue;
            footprint.clear();
            NavObstacle o;
            o.minY = o.maxY = outline[0].y;
            for (const Vector3& p : outline) {
                footprint.emplace_back(p.x, p.z);
                o.minY = std::min(o.minY, p.y);
                o.maxY = std::max(o.maxY, p.y);
            }
            o.minY -= kCarveBelow;
            o.footprint = Hull(footprint);
            if (o.footprint.size() >= 3) input.obstacles.push_back(std::move(o));
        } else if ((walkable >> layer) & 1u) {
            // Only boxes and meshes give floor; spheres and capsules on a walkable layer add
            // nothing.
            if (d.kind == ColliderShape::Kind::Box) {
                input.AddBox(m, d.center, d.size);
            } else if (d.kind == ColliderShape::Kind::Mesh) {
                std::vector<Vector3> positions;
                std::vector<std::uint32_t> indices;
                if (!Physics::World().MeshTriangles(d.mesh, positions, indices)) continue;
                // Mesh indices count from 0, so they are shifted past the vertices already
                // gathered: with 8 present, index 2 becomes 10.
                const int base = static_cast<int>(input.vertices.size());
                for (const Vector3& p : positions)
                    input.vertices.push_back(Vector3(m * Vector4(p, 1.0f)));
                for (std::uint32_t i : indices) {
                    if (i < positions.size()) input.triangles.push_back(base + static_cast<int>(i));
                }
                input.triangles.resize(input.triangles.size() / 3 * 3);
            }
        }
    }
}

void NavMeshSurface::OnEnable() {
    // Re-enabled after its start: bake again at once (its scene is active by then).
    if (started_) NavMesh::World().SurfaceEnabled(*this);
}

void NavMeshSurface::Start() {
    started_ = true;
    NavMesh::World().SurfaceEnabled(*this);
}

void NavMeshSurface::OnDisable() {
    // The handle is -1 once another surface has taken over or the world has gone, so there is
    // nothing left to withdraw.
    if (NavigationWorld* w = NavMesh::Find(); w && worldHandle >= 0) w->SurfaceDisabled(*this);
}

}  // namespace engine
