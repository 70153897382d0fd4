/*
 * Runs a vision cone as two coroutines: one grows the radius and rebuilds the fan mesh each frame,
 * the other searches for targets every updateRate seconds. They share currentViewRadius_, written
 * by the drawing side, so the search reaches only as far as the cone has grown. OnEnable starts
 * both; OnDisable stops them and empties the result. Awake must have made the mesh before drawing
 * has any effect. Results go out through OnVisibleTargetsUpdate and the cone's colour.
 */
#include "game/ai/perception/FieldOfView.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/gameplay/Targetable.h"

using engine::Vector3;

namespace {

float Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Angle between two non-zero vectors, degrees.
float AngleDegrees(const Vector3& a, const Vector3& b) {
    const float la = Length(a);
    const float lb = Length(b);
    if (la <= 0 || lb <= 0) return 180;
    float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN.
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    return std::acos(c) * engine::kRad2Deg;
}

// Nearest integer, halves to the even one.
int RoundHalfEven(float value) {
    // Relies on the default rounding mode: 22.5 gives 22 and 23.5 gives 24.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void FieldOfView::Fields(engine::FieldVisitor& v) {
    v.Field("viewRadius", viewRadius);
    v.Field("viewAngle", viewAngle);
    v.Field("meshResolution", meshResolution);
    v.Field("growDuration", growDuration);
    v.Field("growCurve", growCurve);
    v.Field("nothingInSight", nothingInSight);
    v.Field("targetSighted", targetSighted);
    v.Field("targetLayer", targetLayer);
    v.Field("obstaclesLayer", obstaclesLayer);
    v.Field("viewMeshFilter", viewMeshFilter);
    v.Field("viewMeshRenderer", viewMeshRenderer);
    v.Field("currentOwner", currentOwner);
    v.Field("updateRate", updateRate);
    // Only values read from JSON are checked; the negated comparisons also reject NaN.
    if (auto* reader = dynamic_cast<engine::JsonFieldReader*>(&v)) {
        // A zero grow time would divide by zero; a fan without rays has no mesh; a search
        // period of zero would search forever within one frame.
        if (!(growDuration > 0)) reader->location().Fail("growDuration", "must be greater than 0");
        if (RayCount() < 1) {
            reader->location().Fail("meshResolution",
                                    "viewAngle * meshResolution must give at least one ray");
        }
        if (!(updateRate > 0)) reader->location().Fail("updateRate", "must be greater than 0");
    }
}

int FieldOfView::RayCount() const {
    return RoundHalfEven(viewAngle * meshResolution);
}

void FieldOfView::Awake() {
    viewMesh_ = std::make_unique<engine::MeshData>();
    viewMesh_->name = "ViewMesh";
    // The renderer gets a plain pointer to a mesh this component owns; later frames refill that
    // same mesh in place.
    if (engine::MeshRenderer* renderer = viewMeshRenderer.Get())
        renderer->SetMeshData(viewMesh_.get());
}

engine::Material* FieldOfView::ConeMaterial() const {
    engine::MeshRenderer* renderer = viewMeshRenderer.Get();
    if (!renderer || renderer->materials().empty()) return nullptr;
    return &renderer->materials()[0];
}

void FieldOfView::OnEnable() {
    StartCoroutine(DrawRoutine(), &drawing_);
    StartCoroutine(SearchRoutine(), &searching_);
}

void FieldOfView::OnDisable() {
    drawing_.Stop();
    searching_.Stop();
    // Listeners are sent the empty list, so they do not keep acting on targets last seen before
    // the switch-off.
    visibleTargets_.clear();
    OnVisibleTargetsUpdate.Invoke(visibleTargets_);
}

engine::Routine FieldOfView::DrawRoutine() {
    currentViewRadius_ = 0;
    timeGrowing_ = 0;
    OnReady.Invoke();
    if (engine::GameObject* holder = viewMeshFilter.Get()) holder->SetActive(true);
    bool growing = true;
    while (true) {
        if (growing) {
            engine::Material* material = ConeMaterial();
            // Growth ends by radius, not by time, so the curve has to reach 1. A value above 1
            // shows for one frame before the radius is set to viewRadius.
            if (currentViewRadius_ < viewRadius) {
                timeGrowing_ += engine::Time::deltaTime();
                currentViewRadius_ = growCurve.Evaluate(timeGrowing_ / growDuration) * viewRadius;
            } else {
                currentViewRadius_ = viewRadius;
                growing = false;
            }
            if (material) material->SetFloat(engine::kPropMeshRadius, currentViewRadius_);
        }
        // Redrawn after growth has ended too, since the cone moves and turns and obstacles cut it
        // differently.
        DrawFieldOfView();
        co_await engine::NextFrame{};
    }
}

engine::Routine FieldOfView::SearchRoutine() {
    while (true) {
        FindVisibleTargets();
        co_await engine::WaitForSeconds{updateRate};
    }
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets_.clear();
    const Vector3 origin = transform().position();
    const Vector3 forward = transform().forward();
    const int found = engine::Physics::OverlapSphereNonAlloc(origin, currentViewRadius_,
                                                             targetsInViewRadius_, targetLayer);
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = targetsInViewRadius_[static_cast<std::size_t>(i)];
        if (!collider) continue;
        engine::Transform& target = collider->transform();
        const Vector3 toTarget = target.position() - origin;
        const float distance = Length(toTarget);
        // A target standing on the cone's own position has no direction: not visible.
        if (!(distance > 0)) continue;
        // Half the angle lies on each side of forward: with viewAngle 90 a target 44 degrees off
        // passes and one at 45 does not.
        if (!(AngleDegrees(forward, toTarget) < viewAngle / 2)) continue;
        // The sphere query matches colliders, not positions: with a radius of 5, one centred at
        // 5.3 can touch the sphere and is dropped here.
        if (distance > currentViewRadius_) continue;
        // The ray ends at the target, so an obstacle behind it does not hide it.
        if (engine::Physics::Raycast(origin, toTarget / distance, distance, obstaclesLayer)) {
            continue;
        }
        if (currentOwner.Get() == &target) continue;
        if (const auto* targetable = target.gameObject().GetComponent<Targetable>();
            targetable && !targetable->IsTargetable()) {
            continue;
        }
        visibleTargets_.emplace_back(&target);
    }
    if (engine::Material* material = ConeMaterial()) {
        material->SetColor(engine::kPropColor,
                           visibleTargets_.empty() ? nothingInSight : targetSighted);
    }
    OnVisibleTargetsUpdate.Invoke(visibleTargets_);
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    const float a = globalAngle * engine::kDeg2Rad;
    // Angle 0 points along +Z and 90 along +X, the convention that the atan2(x, z) in
    // DrawFieldOfView matches.
    const Vector3 direction(std::sin(a), 0, std::cos(a));
    const Vector3 origin = transform().position();
    engine::RaycastHit hit;
    if (currentViewRadius_ > 0 &&
        engine::Physics::Raycast(origin, direction, hit, currentViewRadius_, obstaclesLayer)) {
        return {true, hit.point, hit.distance, globalAngle};
    }
    return {false, origin + direction * currentViewRadius_, currentViewRadius_, globalAngle};
}

void FieldOfView::DrawFieldOfView() {
    const int rays = RayCount();
    if (rays < 1 || !viewMesh_) return;
    const float step = viewAngle / static_cast<float>(rays);
    const Vector3 forward = transform().forward();
    const float yaw = std::atan2(forward.x, forward.z) * engine::kRad2Deg;
    viewPoints_.clear();
    for (int i = 0; i <= rays; ++i) {
        // The loop makes rays + 1 points, both edges included: yaw 0, viewAngle 90 and 3 rays give
        // -45, -15, 15 and 45.
        const float angle = yaw - viewAngle / 2 + step * static_cast<float>(i);
        viewPoints_.push_back(ViewCast(angle).point);
    }
    engine::MeshData& mesh = *viewMesh_;
    mesh.Clear();
    // Vertex 0 is the cone's tip in local space, which is why the ray points are converted from
    // world space below.
    mesh.positions.push_back(Vector3(0.0f));
    for (const Vector3& p : viewPoints_)
        mesh.positions.push_back(transform().InverseTransformPoint(p));
    // One triangle per pair of neighbouring rays, fanning out from the origin.
    const auto rayPoints = static_cast<std::uint32_t>(viewPoints_.size());
    // Four points give triangles 0-1-2, 0-2-3 and 0-3-4; the points start at vertex 1.
    for (std::uint32_t i = 0; i + 1 < rayPoints; ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(i + 1);
        mesh.indices.push_back(i + 2);
    }
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}
