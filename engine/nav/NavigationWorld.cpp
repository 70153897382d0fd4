/*
 * Owns one Detour mesh with the query object and crowd built on it, and carries crowd movement
 * back to the Transforms of the agents. Enabling a surface only sets a flag; the bake runs in
 * EnsureMesh, called by Step and by queries such as SamplePosition, so the first of these after a
 * request pays for it. Each new mesh goes through Install, which drops the old crowd, then uses
 * Place to put live agents into the new one and replay their destinations. An agent's worldHandle
 * is its slot in a table that outlives the mesh, while its crowd index lasts only as long as the
 * crowd. Queries share scratch buffers, so calls must not overlap.
 */
#include "engine/nav/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

namespace {

// The crowd's fixed capacity. Once it is full, addAgent returns -1, the agent stays out of the
// crowd, and Step tries it again.
constexpr int kMaxAgents = 512;
// The crowd is sized for this radius at init, so ParamsOf clamps to it: an agent of radius 3 is
// simulated as 2.
constexpr float kMaxAgentRadius = 2.0f;
// How far from the mesh a destination may lie and still be projected onto it.
constexpr float kDestinationReach = 2.0f;
// Counts polygons in a path and points in a straight path; PathLength reports no path when the
// route needs more polygons than this.
constexpr int kMaxPath = 256;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Detour allocates these objects with its own allocator, so they must go back through the matching
// dtFree call, not delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Keeps NaN and infinity out of Detour and out of distance tests, where a NaN makes each
// comparison false.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Vector3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

// Detour asks for a random number in [0, 1); the engine's seedable source gives it, so the same
// seed and input give the same points.
float EngineRandom() {
    // The constant is the largest float below 1, so a value of exactly 1 still falls in the
    // half-open range.
    return std::min(Random::Value(), 0.99999994f);
}

// Polygon flags are 16 bits wide, so only the low half of the mask counts. A polygon passes when
// it shares at least one bit with the mask; a mask of 0 therefore matches nothing, and -1 becomes
// 0xFFFF.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    f.setExcludeFlags(0);
    return f;
}

}  // namespace

struct NavigationWorld::Impl {
    struct AgentEntry {
        NavMeshAgent* agent = nullptr;
        // False marks a free slot, whose index is then in freeAgents. Slots are never erased,
        // because worldHandle values index this table.
        bool live = false;
        int crowd = -1;  // index in the crowd, -1 while there is no mesh
        bool hasDestination = false;
        bool requested = false;  // a destination waits for a mesh
        // The last destination could not be projected onto the mesh or planned; a new request or a
        // successful warp re-evaluates it.
        bool invalid = false;
        // Needed because stopping clears the crowd's target: it keeps hasPath true and stops Step
        // from testing the agent again.
        bool arrived = false;
        // The path length left at the moment of stopping, which can no longer be computed once the
        // target is gone.
        float arrivedDistance = 0;
        Vector3 written{0.0f};  // the position last written to the Transform
        // False until Place has run, so a default zero position is not mistaken for a teleport.
        bool writtenValid = false;
    };

    // Query and crowd hold raw pointers to the mesh. Members are destroyed in reverse order, so
    // the mesh must stay declared before them.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    NavBakeSettings settings;
    std::vector<AgentEntry> agents;
    std::vector<int> freeAgents;
    // Runs parallel to the crowd's own filters. Entry 0 accepts all areas and is the fallback;
    // entries are added until the next Install starts the list again.
    std::vector<int> filterMasks;  // crowd filter index -> area mask
    NavMeshSurface* surface = nullptr;
    bool bakeRequested = false;
    double bakeMs = 0;
    int polygons = 0;
    int liveAgents = 0;
    // Scratch space reused by PathLength and Remaining, three floats per straight-path point; each
    // call overwrites the last result.
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPath);
    std::vector<float> straight = std::vector<float>(kMaxPath * 3);

    // Checks the range, the live flag and the pointer, so a stale handle to a reused slot gives
    // null. The result is valid only until AddAgent grows the table.
    AgentEntry* EntryOf(const NavMeshAgent& a) {
        if (a.worldHandle < 0 || static_cast<std::size_t>(a.worldHandle) >= agents.size()) {
            return nullptr;
        }
        AgentEntry& e = agents[static_cast<std::size_t>(a.worldHandle)];
        return e.live && e.agent == &a ? &e : nullptr;
    }

    void EnsureMesh() {
        if (!bakeRequested) return;
        // Cleared before the work starts, so a bake that throws is not repeated on each later
        // call.
        bakeRequested = false;
        if (!surface) return;
        NavBuildInput input;
        surface->Gather(input);
        const auto result = NavMeshBuilder::Bake(input, surface->settings);
        bakeMs = result.milliseconds;
        Install(result.data, surface->settings);
    }

    // Empty data leaves the world without a mesh and the agents waiting with crowd index -1, which
    // is how Clear works. The crowd and query go before the mesh they point into.
    void Install(std::vector<unsigned char> data, const NavBakeSettings& s) {
        // Agents leave the old crowd first; they come back onto the new mesh below.
        crowd.reset();
        for (auto& e : agents) e.crowd = -1;
        query.reset();
        mesh.reset();
        polygons = 0;
        settings = s;
        if (!data.empty()) {
            mesh.reset(dtAllocNavMesh());
            // With DT_TILE_FREE_DATA the mesh takes over this buffer and releases it with dtFree,
            // so the bytes need a dtAlloc copy instead of the vector's memory.
            auto* raw =
                static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
            std::memcpy(raw, data.data(), data.size());
            if (!mesh ||
                dtStatusFailed(mesh->init(raw, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
                dtFree(raw);
                mesh.reset();
                throw GameError("Navigation mesh data could not be loaded");
            }
            query.reset(dtAllocNavMeshQuery());
            // The second argument caps the nodes one search may open; a search that runs out ends
            // with a partial path.
            if (dtStatusFailed(query->init(mesh.get(), 2048))) {
                throw GameError("Navigation query could not be made");
            }
            crowd.reset(dtAllocCrowd());
            if (!crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
                throw GameError("Navigation crowd could not be made");
            }
            // Avoidance settings: the middle quality of the usual presets.
            dtObstacleAvoidanceParams params;
            // Starts from the crowd's preset 0 and changes four values. ParamsOf gives each agent
            // type 0, so this one preset governs them all.
            std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
            params.velBias = 0.5f;
            params.adaptiveDivs = 5;
            params.adaptiveRings = 2;
            params.adaptiveDepth = 2;
            crowd->setObstacleAvoidanceParams(0, &params);
            // A new crowd has fresh filters, so the mask list must restart with it or the indices
            // would no longer match.
            filterMasks.assign(1, kNavAllAreas);
            *crowd->getEditableFilter(0) = FilterFor(kNavAllAreas);
            const dtTileRef tile = mesh->getTileRefAt(0, 0, 0);
            if (const dtMeshTile* t = mesh->getTileByRef(tile)) polygons = t->header->polyCount;
        }
        // Slot order decides crowd order, which keeps runs with the same input comparable.
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (agents[i].live) Place(agents[i]);
        }
    }

    // Returns the crowd filter for a mask, reusing an equal one. After an Install the first mask
    // other than all areas gets 1, the next new one 2. A crowd must exist.
    int FilterIndex(int areaMask) {
        for (std::size_t i = 0; i < filterMasks.size(); ++i) {
            if (filterMasks[i] == areaMask) return static_cast<int>(i);
        }
        if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            Log::Warning("NavMeshAgent: more than 16 different area masks; using all areas");
            return 0;
        }
        filterMasks.push_back(areaMask);
        *crowd->getEditableFilter(static_cast<int>(filterMasks.size()) - 1) = FilterFor(areaMask);
        return static_cast<int>(filterMasks.size()) - 1;
    }

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = std::min(a.radius(), kMaxAgentRadius);
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        // Both ranges grow with the agent: radius 0.5 gives 6 units for neighbours and walls and
        // 15 for path shortcuts.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        // Has an effect only when the separation flag is set, which depends on avoidance() below.
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (a.avoidance()) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = static_cast<unsigned char>(FilterIndex(a.areaMask()));
        return p;
    }

    // Puts an entry into the crowd, and does nothing without a crowd, for an agent already in it,
    // or for a non-finite position. It can therefore be called repeatedly.
    void Place(AgentEntry& e) {
        if (!crowd || e.crowd >= 0) return;
        const Vector3 p = e.agent->transform().position();
        if (!Finite(p)) return;
        const dtCrowdAgentParams params = ParamsOf(*e.agent);
        e.crowd = crowd->addAgent(&p.x, &params);
        if (e.crowd < 0) {
            Log::Warning("NavMeshAgent on " + e.agent->gameObject().GetPath() +
                         ": the crowd is full");
            return;
        }
        // Stores the raw Transform position, not the point the crowd snapped to, so the next Step
        // does not see the difference as a teleport.
        e.written = p;
        e.writtenValid = true;
        // hasDestination counts too, so an agent already walking when the mesh is replaced is
        // planned again on the new one.
        if (e.requested || e.hasDestination) {
            e.requested = false;
            Request(e, e.agent->destination());
        }
    }

    // Finds the closest mesh point among polygons in a box around p. On failure ref is 0 and
    // nearest is left untouched.
    bool Nearest(const Vector3& p, const float* halfExtents, int areaMask, dtPolyRef& ref,
                 Vector3& nearest) {
        ref = 0;
        if (!query || !Finite(p)) return false;
        const dtQueryFilter filter = FilterFor(areaMask);
        float out[3];
        // Detour can succeed and still find no polygon, reporting ref 0, so both the status and
        // the ref are tested.
        if (dtStatusFailed(query->findNearestPoly(&p.x, halfExtents, &filter, &ref, out)) || !ref) {
            ref = 0;
            return false;
        }
        nearest = FromDt(out);
        return true;
    }

    // True means the target was accepted, not that it can be reached: the crowd plans the path in
    // later updates.
    bool Request(AgentEntry& e, const Vector3& target) {
        e.arrived = false;
        e.hasDestination = true;
        if (!crowd || e.crowd < 0) {
            // No mesh yet: planned once one is baked.
            e.requested = true;
            // With no crowd, only a coming bake makes the request worth waiting for. An agent left
            // out of an existing crowd stays valid and is replayed by Place.
            e.invalid = !crowd && !bakeRequested;
            return !e.invalid;
        }
        const float ext[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
        dtPolyRef ref = 0;
        Vector3 nearest;
        const dtCrowdAgent* ag = crowd->getAgent(e.crowd);
        // The box lets in corners beyond the reach, so the horizontal distance is checked as well:
        // an offset of 1.5 in x and z lies in the box but is 2.12 away, and is refused. Height is
        // limited by the box search alone.
        const bool found =
            Nearest(target, ext, filterMasks[ag->params.queryFilterType], ref, nearest) &&
            glm::length(Vector2(nearest.x - target.x, nearest.z - target.z)) <= kDestinationReach;
        if (!found || !crowd->requestMoveTarget(e.crowd, ref, &nearest.x)) {
            // Drops the earlier target too, so a refused request does not leave the agent walking
            // to its old destination.
            crowd->resetMoveTarget(e.crowd);
            e.invalid = true;
            return false;
        }
        e.invalid = false;
        return true;
    }

    // The path length from the agent to its target along its corridor.
    float Remaining(const AgentEntry& e) {
        const dtCrowdAgent* ag = crowd->getAgent(e.crowd);
        // Without corners there is no path to measure yet, so the straight-line distance stands
        // in.
        if (ag->ncorners == 0) return glm::length(FromDt(ag->targetPos) - FromDt(ag->npos));
        float d = 0;
        Vector3 last = FromDt(ag->npos);
        // Sums the legs from the agent through its next corners: from (0,0,0) by (3,0,0) to
        // (3,0,4) gives 3 + 4 = 7.
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vector3 c = FromDt(&ag->cornerVerts[i * 3]);
            d += glm::length(c - last);
            last = c;
        }
        // The crowd keeps only the next few corners; the END flag says the last of them is the
        // target, so the sum is complete.
        if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) return d;
        // The corners stop short of the goal: follow the whole corridor.
        const dtQueryFilter* filter = crowd->getFilter(ag->params.queryFilterType);
        int n = 0;
        query->findStraightPath(ag->npos, ag->targetPos, ag->corridor.getPath(),
                                ag->corridor.getPathCount(), straight.data(), nullptr, nullptr, &n,
                                kMaxPath, 0);
        (void)filter;
        d = 0;
        last = FromDt(ag->npos);
        for (int i = 0; i < n; ++i) {
            const Vector3 c = FromDt(&straight[static_cast<std::size_t>(i) * 3]);
            d += glm::length(c - last);
            last = c;
        }
        return d;
    }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}

// Agents and the surface may outlive the world, so their handles are reset rather than left
// pointing at slots that are gone.
NavigationWorld::~NavigationWorld() {
    for (auto& e : impl_->agents) {
        if (e.live) e.agent->worldHandle = -1;
    }
    if (impl_->surface) impl_->surface->worldHandle = -1;
}

void NavigationWorld::Attach(Engine& engine) {
    // The callback holds `this`. stepping_ is declared after impl_ and so is destroyed first,
    // ending the subscription before the state it uses.
    stepping_ = ScopedSubscription<float>(engine.physicsStep, [this](float dt) { Step(dt); });
}

void NavigationWorld::Step(float dt) {
    Impl& w = *impl_;
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    w.EnsureMesh();
    if (!w.crowd) return;
    for (auto& e : w.agents) {
        if (!e.live) continue;
        // Picks up agents that Place could not add before, for instance because the crowd was
        // full.
        if (e.crowd < 0) w.Place(e);
        if (e.crowd < 0) continue;
        // Code moved the Transform: the agent follows (a teleport).
        const Vector3 p = e.agent->transform().position();
        // The tolerance absorbs rounding in the Transform. A warp also drops the destination, so
        // moving an agent from code ends its path. If no mesh is near, Warp changes nothing and
        // the write-back below uses the crowd's position.
        if (e.writtenValid && Finite(p) && glm::length(p - e.written) > 1e-4f) Warp(*e.agent, p);
    }
    // Agents within their stopping distance stop; Detour has no such distance of its own.
    for (auto& e : w.agents) {
        if (!e.live || e.crowd < 0 || e.arrived) continue;
        const dtCrowdAgent* ag = w.crowd->getAgent(e.crowd);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) continue;
        // While the target is beyond the known corners the agent is not treated as near, which
        // also avoids the full corridor walk in Remaining.
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) continue;
        const float remaining = w.Remaining(e);
        // The floor of 0.01 lets an agent with a stopping distance of 0 arrive despite rounding.
        const float stop = std::max(e.agent->stoppingDistance(), 0.01f);
        if (remaining <= stop) {
            // Done before the update, so the crowd starts braking in this same step; the distance
            // was measured first because the reset discards the target.
            w.crowd->resetMoveTarget(e.crowd);
            e.arrived = true;
            e.arrivedDistance = remaining;
        }
    }
    w.crowd->update(dt, nullptr);
    for (auto& e : w.agents) {
        if (!e.live || e.crowd < 0) continue;
        const dtCrowdAgent* ag = w.crowd->getAgent(e.crowd);
        // The crowd has no valid mesh position for such an agent, so its Transform is left alone.
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) e.invalid = true;
        NavMeshAgent& a = *e.agent;
        Transform& t = a.transform();
        const Vector3 pos = FromDt(ag->npos) - Vector3(0, w.settings.cellHeight, 0);
        const Vector3 vel = FromDt(ag->vel);
        // It faces the way it moves; held back by the crowd from a destination it has not
        // reached (moving at under a quarter of the speed it wants, perhaps sideways), the way it
        // wants to move.
        Vector3 facing = vel;
        const Vector3 wanted = FromDt(ag->dvel);
        // Squared speeds spare the roots, so the quarter becomes 0.25 * 0.25 = 0.0625. Wanting 3
        // and moving 0.5 compares 0.25 with 0.5625 and faces the wanted way; moving 1 gives 1 and
        // keeps the velocity.
        const float moving = vel.x * vel.x + vel.z * vel.z;
        const float wanting = wanted.x * wanted.x + wanted.z * wanted.z;
        if (!e.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            moving < wanting * 0.0625f) {
            facing = wanted;
        }
        // Below a speed of 0.01 the direction is mostly noise, so the rotation is kept.
        if (a.updateRotation() && facing.x * facing.x + facing.z * facing.z > 1e-4f) {
            const Quaternion current = t.rotation();
            // The yaw is measured from +Z: facing (0,0,1) gives 0 and (1,0,0) gives 90 degrees.
            // Height is ignored, so agents stay upright on slopes.
            const Quaternion want =
                glm::angleAxis(std::atan2(facing.x, facing.z), Vector3(0, 1, 0));
            const float angle = glm::angle(glm::normalize(glm::inverse(current) * want));
            // The most the agent may turn in this step. At 120 degrees per second and dt 0.02 that
            // is 2.4 degrees, so a 48 degree turn slerps by a fraction of 0.05.
            const float maxStep = a.angularSpeed() * kDeg2Rad * dt;
            const Quaternion turned = angle <= maxStep || angle < 1e-6f
                                          ? want
                                          : glm::slerp(current, want, maxStep / angle);
            t.SetPositionAndRotation(pos, turned);
        } else {
            t.SetPosition(pos);
        }
        // Read back instead of copying pos, since the Transform may round the value and the next
        // Step compares against what it returns.
        e.written = t.position();
        e.writtenValid = true;
    }
}

void NavigationWorld::Bake(const NavBuildInput& input, const NavBakeSettings& settings) {
    // The bake finishes before Install touches anything, so a throw here leaves the current mesh
    // in use.
    const auto result = NavMeshBuilder::Bake(input, settings);
    impl_->bakeMs = result.milliseconds;
    impl_->Install(result.data, settings);
}

void NavigationWorld::Load(std::vector<unsigned char> data, const NavBakeSettings& settings) {
    // A pending surface bake would otherwise replace the loaded mesh at the next EnsureMesh.
    impl_->bakeRequested = false;
    impl_->Install(std::move(data), settings);
}

void NavigationWorld::Clear() {
    // Agents stay registered and keep their destinations, which are replayed when another mesh is
    // installed.
    impl_->Install({}, impl_->settings);
}

bool NavigationWorld::HasMesh() {
    impl_->EnsureMesh();
    return impl_->mesh != nullptr;
}

double NavigationWorld::LastBakeMilliseconds() const {
    return impl_->bakeMs;
}

int NavigationWorld::PolygonCount() {
    impl_->EnsureMesh();
    return impl_->polygons;
}

bool NavigationWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                     int areaMask) {
    Impl& w = *impl_;
    // Reset first, so a failed call does not leave an earlier result in hit.
    hit = NavMeshHit{};
    w.EnsureMesh();
    // The negated test also refuses a NaN distance; 0 is allowed and accepts only a point on the
    // mesh itself.
    if (!w.query || !Finite(source) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) {
        return false;
    }
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!w.Nearest(source, ext, areaMask, ref, nearest)) return false;
    // The search box is not a distance limit: check the distance itself.
    const float d = glm::length(nearest - source);
    // For a maxDistance of 1, a point offset by 0.8 in x and z is in the box but 1.13 away, so it
    // is refused.
    if (d > maxDistance) return false;
    hit.hit = true;
    hit.position = nearest;
    hit.distance = d;
    return true;
}

bool NavigationWorld::RandomPointAround(const Vector3& center, float radius, int areaMask,
                                        Vector3& point) {
    Impl& w = *impl_;
    w.EnsureMesh();
    if (!w.query || !Finite(center) || !(radius > 0) || !std::isfinite(radius)) return false;
    const float ext[3] = {radius, radius, radius};
    dtPolyRef start = 0;
    Vector3 nearest;
    // The search starts from the polygon nearest the center and spreads over its neighbours, so
    // areas not connected to it are not chosen.
    if (!w.Nearest(center, ext, areaMask, start, nearest)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(w.query->findRandomPointAroundCircle(start, &nearest.x, radius, &filter,
                                                            EngineRandom, &ref, out)) ||
        !ref) {
        return false;
    }
    point = FromDt(out);
    return true;
}

// Returns -1 when there is no mesh, when either end is too far from it, or when no complete path
// fits the buffer.
float NavigationWorld::PathLength(const Vector3& from, const Vector3& to, int areaMask) {
    Impl& w = *impl_;
    w.EnsureMesh();
    if (!w.query) return -1;
    const float ext[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    dtPolyRef a = 0, b = 0;
    Vector3 pa, pb;
    if (!w.Nearest(from, ext, areaMask, a, pa) || !w.Nearest(to, ext, areaMask, b, pb)) return -1;
    const dtQueryFilter filter = FilterFor(areaMask);
    int n = 0;
    const dtStatus status =
        w.query->findPath(a, b, &pa.x, &pb.x, &filter, w.path.data(), &n, kMaxPath);
    // Detour also reports success for a path that ends at the closest polygon it could reach, so
    // the last polygon must be the target's.
    if (dtStatusFailed(status) || n == 0 || w.path[static_cast<std::size_t>(n - 1)] != b) return -1;
    int count = 0;
    w.query->findStraightPath(&pa.x, &pb.x, w.path.data(), n, w.straight.data(), nullptr, nullptr,
                              &count, kMaxPath, 0);
    float d = 0;
    // Adds the distance between neighbouring points, hence the start at 1; fewer than two points
    // give 0.
    for (int i = 1; i < count; ++i) {
        d += glm::length(FromDt(&w.straight[static_cast<std::size_t>(i) * 3]) -
                         FromDt(&w.straight[static_cast<std::size_t>(i - 1) * 3]));
    }
    return d;
}

int NavigationWorld::AgentCount() const {
    return impl_->liveAgents;
}

void NavigationWorld::SurfaceEnabled(NavMeshSurface& surface) {
    // One surface is active at a time and the latest enabled wins; the one it replaces is marked
    // as detached.
    if (impl_->surface && impl_->surface != &surface) impl_->surface->worldHandle = -1;
    impl_->surface = &surface;
    surface.worldHandle = 0;
    impl_->bakeRequested = true;
}

void NavigationWorld::SurfaceDisabled(NavMeshSurface& surface) {
    // A surface that was already replaced must not clear the mesh of its successor.
    if (impl_->surface != &surface) return;
    impl_->surface = nullptr;
    impl_->bakeRequested = false;
    surface.worldHandle = -1;
    Clear();
}

int NavigationWorld::AddAgent(NavMeshAgent& agent) {
    Impl& w = *impl_;
    int slot;
    if (!w.freeAgents.empty()) {
        // Lowest first: the same run reuses the same slots, so crowd order is reproducible.
        auto it = std::min_element(w.freeAgents.begin(), w.freeAgents.end());
        slot = *it;
        w.freeAgents.erase(it);
    } else {
        // Growing the table may move it, so entry pointers and references taken earlier are no
        // longer valid.
        w.agents.emplace_back();
        slot = static_cast<int>(w.agents.size()) - 1;
    }
    auto& e = w.agents[static_cast<std::size_t>(slot)];
    e = Impl::AgentEntry{};
    e.agent = &agent;
    e.live = true;
    agent.worldHandle = slot;
    ++w.liveAgents;
    // Does nothing while there is no crowd; Install then places the agent when a mesh arrives.
    w.Place(e);
    return slot;
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    Impl& w = *impl_;
    auto* e = w.EntryOf(agent);
    // Makes removing an agent twice harmless, so its slot cannot enter the free list twice.
    if (!e) return;
    // The crowd index and the handle are both used before they are wiped below.
    if (w.crowd && e->crowd >= 0) w.crowd->removeAgent(e->crowd);
    w.freeAgents.push_back(agent.worldHandle);
    *e = Impl::AgentEntry{};
    --w.liveAgents;
    agent.worldHandle = -1;
}

void NavigationWorld::AgentChanged(NavMeshAgent& agent) {
    Impl& w = *impl_;
    auto* e = w.EntryOf(agent);
    // An agent outside the crowd needs no update, because Place reads its current values when it
    // joins.
    if (!e || !w.crowd || e->crowd < 0) return;
    const dtCrowdAgentParams params = w.ParamsOf(agent);
    w.crowd->updateAgentParameters(e->crowd, &params);
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    Impl& w = *impl_;
    // Comes first so that the target is tested against a freshly baked mesh instead of waiting for
    // the next step.
    w.EnsureMesh();
    auto* e = w.EntryOf(agent);
    if (!e) return false;
    return w.Request(*e, target);
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    Impl& w = *impl_;
    auto* e = w.EntryOf(agent);
    if (!e) return;
    // Clearing hasDestination makes RemainingDistance return 0 and State report no path, even
    // after an arrival.
    e->hasDestination = false;
    e->requested = false;
    e->invalid = false;
    e->arrived = false;
    if (w.crowd && e->crowd >= 0) w.crowd->resetMoveTarget(e->crowd);
}

// Moves the agent to the mesh point nearest position and forgets its destination, so callers that
// want it to walk on must set one again. False means the agent was not moved.
bool NavigationWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
    Impl& w = *impl_;
    w.EnsureMesh();
    auto* e = w.EntryOf(agent);
    if (!e || !w.crowd || !Finite(position)) return false;
    if (e->crowd < 0) w.Place(*e);
    if (e->crowd < 0) return false;
    const float* ext = w.crowd->getQueryHalfExtents();
    dtPolyRef ref = 0;
    Vector3 nearest;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(e->crowd);
    if (!w.Nearest(position, ext, w.filterMasks[ag->params.queryFilterType], ref, nearest)) {
        return false;
    }
    // In place, so the agent keeps its crowd index (and its order in the crowd).
    ag->corridor.reset(ref, &nearest.x);
    // The cached walls, neighbours, corners and velocities belong to the old place and would steer
    // the agent wrongly at the new one.
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->desiredSpeed = 0;
    std::memset(ag->dvel, 0, sizeof ag->dvel);
    std::memset(ag->nvel, 0, sizeof ag->nvel);
    std::memset(ag->vel, 0, sizeof ag->vel);
    std::memcpy(ag->npos, &nearest.x, sizeof ag->npos);
    ag->ncorners = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    w.crowd->resetMoveTarget(e->crowd);
    e->hasDestination = false;
    e->requested = false;
    e->invalid = false;
    e->arrived = false;
    agent.transform().SetPosition(nearest - Vector3(0, w.settings.cellHeight, 0));
    // Recording the new position keeps the next Step from taking this move for another teleport.
    e->written = agent.transform().position();
    e->writtenValid = true;
    return true;
}

void NavigationWorld::SetVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    Impl& w = *impl_;
    auto* e = w.EntryOf(agent);
    if (!e || !w.crowd || e->crowd < 0) return;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(e->crowd);
    // Sets the speed the next update starts from; the crowd then steers back to its own desired
    // velocity within the agent's acceleration, so the effect fades.
    std::memcpy(ag->vel, &velocity.x, sizeof ag->vel);
    std::memcpy(ag->nvel, &velocity.x, sizeof ag->nvel);
}

NavigationWorld::AgentState NavigationWorld::State(const NavMeshAgent& agent) {
    Impl& w = *impl_;
    AgentState s;
    auto* e = w.EntryOf(agent);
    if (!e) return s;
    if (!w.crowd || e->crowd < 0) {
        // Outside the crowd a path is pending only if a bake is on its way to plan it.
        s.pathPending = e->requested && w.bakeRequested;
        s.status = NavPathStatus::Invalid;
        return s;
    }
    const dtCrowdAgent* ag = w.crowd->getAgent(e->crowd);
    s.onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
    s.velocity = FromDt(ag->vel);
    s.desiredVelocity = FromDt(ag->dvel);
    s.nextPosition = FromDt(ag->npos);
    const unsigned char ts = ag->targetState;
    s.pathPending = ts == DT_CROWDAGENT_TARGET_REQUESTING ||
                    ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (e->invalid || ts == DT_CROWDAGENT_TARGET_FAILED) {
        s.status = NavPathStatus::Invalid;
    } else {
        s.status = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    }
    // After an arrival the crowd has no target, so the arrived flag keeps the path reported until
    // it is reset or replaced.
    s.hasPath =
        e->hasDestination && !e->invalid && (e->arrived || ts == DT_CROWDAGENT_TARGET_VALID);
    return s;
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) {
    Impl& w = *impl_;
    auto* e = w.EntryOf(agent);
    if (!e || !e->hasDestination) return 0;
    if (e->arrived) return e->arrivedDistance;
    // Infinity rather than 0, so a test such as "remaining below 1" does not take an unplanned or
    // failed path for an arrival.
    if (e->invalid || !w.crowd || e->crowd < 0) return kInf;
    const dtCrowdAgent* ag = w.crowd->getAgent(e->crowd);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kInf;
    return w.Remaining(*e);
}

}  // namespace engine
