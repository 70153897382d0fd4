// A character's vision cone, on a child object that the character switches on while it holds
// the ball. While on, the cone grows from nothing to its full radius along an authored curve, is
// drawn every frame as a flat fan that stops at obstacles, and every updateRate seconds lists the
// other characters inside it with a clear line of sight. The list drives who can be passed to.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshData.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

struct ViewCastInfo {
    bool hit = false;
    engine::Vector3 point{0.0f};  // world space
    float dst = 0;
    float angle = 0;  // degrees
};

class FieldOfView final : public engine::Component {
public:
    // Targets are weak: a character destroyed after the search reads as null and is skipped.
    using Targets = std::vector<engine::Ref<engine::Transform>>;

    static constexpr int maxCollidersInOverlap = 20;

    engine::Event<const Targets&> OnVisibleTargetsUpdate;  // after every search, and when off
    engine::Event<> OnReady;                               // each time the cone starts growing

    float viewRadius = 5;       // full radius, world units
    float viewAngle = 90;       // full opening angle, degrees
    float meshResolution = 1;   // rays per degree of the drawn fan
    float growDuration = 0.5f;  // seconds over which growCurve is played (> 0)
    engine::AnimationCurve growCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Color nothingInSight{1, 1, 1, 0.35f};
    engine::Color targetSighted{1, 0.85f, 0.2f, 0.5f};
    engine::LayerMask targetLayer;
    engine::LayerMask obstaclesLayer;
    engine::Ref<engine::GameObject> viewMeshFilter;      // the fan's object, on while drawing
    engine::Ref<engine::MeshRenderer> viewMeshRenderer;  // draws viewMesh
    engine::Ref<engine::Transform> currentOwner;         // never reported as a target
    float updateRate = 0.1f;                             // seconds of game time between searches

    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] const Targets& VisibleTargets() const { return visibleTargets_; }
    [[nodiscard]] float CurrentViewRadius() const { return currentViewRadius_; }
    [[nodiscard]] const engine::MeshData& ViewMesh() const { return *viewMesh_; }
    // Rays of the drawn fan: the nearest integer to viewAngle * meshResolution (halves to even).
    [[nodiscard]] int RayCount() const;

    // One ray of the fan at a global yaw (degrees), against obstaclesLayer.
    [[nodiscard]] ViewCastInfo ViewCast(float globalAngle) const;
    // Lists the visible targets now (the search routine's step), then announces them.
    void FindVisibleTargets();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DrawRoutine();
    engine::Routine SearchRoutine();
    void DrawFieldOfView();
    [[nodiscard]] engine::Material* ConeMaterial() const;

    std::unique_ptr<engine::MeshData> viewMesh_;
    Targets visibleTargets_;
    float currentViewRadius_ = 0;
    float timeGrowing_ = 0;
    std::array<engine::Collider*, maxCollidersInOverlap> targetsInViewRadius_{};
    std::vector<engine::Vector3> viewPoints_;
    engine::RoutineHandle drawing_;
    engine::RoutineHandle searching_;
};
