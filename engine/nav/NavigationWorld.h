// The navigation of the loaded level: its baked mesh (Detour), the queries on it, and the crowd
// (DetourCrowd) that moves every enabled NavMeshAgent once per fixed step of the engine. The
// game reaches it through NavMesh and NavMeshAgent; this class is the engine side.
//
// [SECTION] One step (Step):
//   1. bake the mesh if a surface asked for one (from the colliders of its scene);
//   2. agents whose Transform code moved are warped there;
//   3. requested destinations go to the crowd; agents within their stopping distance stop;
//   4. the crowd moves (avoidance, path following, acceleration, speed);
//   5. positions, and rotations toward the velocity at the angular speed, go to the Transforms.
//      The baked surface lies one voxel (cellHeight) above the floor it was baked from; agents
//      are put back down onto the floor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshHit.h"

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld {
public:
    NavigationWorld();
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Steps the crowd on every fixed step of `engine` until this world is destroyed.
    void Attach(Engine& engine);
    void Step(float dt);

    // Replaces the mesh with one baked from `input` (agents move onto it at once).
    void Bake(const NavBuildInput& input, const NavBakeSettings& settings);
    // Replaces the mesh with baked Detour data (from NavMeshBuilder or an offline file).
    void Load(std::vector<unsigned char> data, const NavBakeSettings& settings);
    void Clear();
    [[nodiscard]] bool HasMesh();
    [[nodiscard]] double LastBakeMilliseconds() const;
    [[nodiscard]] int PolygonCount();

    // The nearest point of the mesh on `areaMask` within maxDistance of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    // A random point of the mesh on `areaMask` within `radius` of `center` (engine random).
    bool RandomPointAround(const Vector3& center, float radius, int areaMask, Vector3& point);
    // The length of the shortest path, or a negative number when there is none.
    float PathLength(const Vector3& from, const Vector3& to, int areaMask);

    [[nodiscard]] int AgentCount() const;

    // Engine side: surfaces and agents.
    void SurfaceEnabled(NavMeshSurface& surface);
    void SurfaceDisabled(NavMeshSurface& surface);
    int AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AgentChanged(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void SetVelocity(NavMeshAgent& agent, const Vector3& velocity);
    struct AgentState {
        bool onMesh = false;
        bool pathPending = false;
        bool hasPath = false;
        NavPathStatus status = NavPathStatus::Invalid;
        Vector3 velocity{0.0f};
        Vector3 desiredVelocity{0.0f};
        Vector3 nextPosition{0.0f};
    };
    [[nodiscard]] AgentState State(const NavMeshAgent& agent);
    [[nodiscard]] float RemainingDistance(const NavMeshAgent& agent);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ScopedSubscription<float> stepping_;
};

}  // namespace engine
