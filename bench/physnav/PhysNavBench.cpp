// One fixed step (0.02 s) of a level's physics and navigation: Level01's floor, walls, obstacles
// and house as static colliders, and N characters, each a kinematic capsule body riding a crowd
// agent that wanders to random mesh points (N = 10, 50, 200). The same world is built twice and
// stepped in the same iterations, interleaved:
//   bare: Bullet and DetourCrowd called directly (crowd update, bodies set from the agents,
//         one stepSimulation);
//   ours: the engine's frame with our components (NavMeshAgent, Rigidbody, CapsuleCollider,
//         the static colliders and a NavMeshSurface), a small wandering component on each.
// Counters: `bare_us` and `ours_us` per fixed step, `ratio` = ours / bare. Flat `ours_us` / N
// across N means linear cost.
//
// BM_Bake times the navigation bake of every level from its own colliders (the scene is built
// without activating it); `bake_ms` per level.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/content/JsonSceneSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

// Both worlds advance by this step and take the character size below, so their costs are for the
// same simulated time and the same capsules.
constexpr float kDt = 0.02f;
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 1.6f;

// The static colliders of a level, as world poses, and what its navigation is baked from.
struct LevelGeometry {
    // The shape's size and centre are kept unscaled beside the scale, because each world applies
    // it differently: BareWorld multiplies it into the geometry, OurWorld sets it on a transform.
    struct Shape {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        engine::ColliderShape shape;
        std::string layer;
        std::vector<Vector3> positions;  // a mesh collider's triangles
        // Three per triangle, pointing into `positions`. Both vectors stay empty for a box.
        std::vector<std::uint32_t> indices;
    };
    std::vector<Shape> shapes;
    engine::NavBuildInput input;
    engine::NavBakeSettings settings;
    double bakeMs = 0;
    // The finished bake. BareWorld loads its mesh from a copy of these bytes, while OurWorld bakes
    // again through its surface.
    std::vector<unsigned char> navData;
};

// Builds the level scene without activating it (no gameplay runs) and reads its colliders.
LevelGeometry ReadLevel(const std::string& path) {
    // This engine ends with the function, so everything needed later, mesh triangles included, is
    // copied into the result first.
    engine::Engine e;
    app::SetUpGame(e, BRISKO_CONTENT_DIR, std::nullopt);
    engine::JsonSceneSource source;
    auto prepared = source.Prepare(path);
    engine::Scene scene(engine::SceneManager::NameFromPath(path), path);
    source.Build(scene, *prepared);
    LevelGeometry g;
    GameObject& root = *scene.GetRootGameObjects().at(0);
    for (const auto* c : root.GetComponentsInChildren<engine::Collider>(true)) {
        // Both worlds are built from this list, so what is skipped here is absent from both.
        if (c->isTrigger() || c->planar()) continue;
        LevelGeometry::Shape s;
        s.position = c->transform().position();
        s.rotation = c->transform().rotation();
        s.scale = c->transform().lossyScale();
        c->Describe(s.shape);
        s.layer = c->layerName();
        if (s.shape.kind == engine::ColliderShape::Kind::Mesh) {
            engine::Physics::World().MeshTriangles(s.shape.mesh, s.positions, s.indices);
        }
        g.shapes.push_back(s);
    }
    // The surface is looked up on the first root object itself, not on its children, so a level
    // must carry it there.
    const auto* surface = root.GetComponent<engine::NavMeshSurface>();
    surface->Gather(g.input, true);
    g.settings = surface->settings;
    const auto baked = engine::NavMeshBuilder::Bake(g.input, g.settings);
    g.bakeMs = baked.milliseconds;
    g.navData = baked.data;
    // Destroys the objects while their engine still exists. Pointers taken from the scene, such as
    // `surface`, must not be used after this.
    for (GameObject* r : scene.GetRootGameObjects()) engine::DestroyImmediate(*r);
    return g;
}

const LevelGeometry& Level01() {
    // Read on the first call and then shared by all the runs, since reading means building a whole
    // level and baking it. BM_FixedStep calls this before it creates OurWorld, so the reading
    // engine is gone by the time the other one starts.
    static const LevelGeometry g = ReadLevel("scenes/levels/Level01");
    return g;
}

// The level's meshes as read with it (the art source goes with the engine that read them).
bool MeshOf(std::string_view name, std::vector<Vector3>& positions,
            std::vector<std::uint32_t>& indices) {
    // Colliders may share a mesh name; the first match is used. If none matches, the outputs are
    // left untouched and the result is false.
    for (const auto& s : Level01().shapes) {
        if (s.shape.kind == engine::ColliderShape::Kind::Mesh && s.shape.mesh == name) {
            positions = s.positions;
            indices = s.indices;
            return true;
        }
    }
    return false;
}

// Detour expects random numbers in [0, 1). A value of exactly 1 is lowered to the largest float
// below it.
float Frand() {
    return std::min(engine::Random::Value(), 0.99999994f);
}

// --- Bare Bullet and DetourCrowd --------------------------------------------------------------

class BareWorld {
public:
    // Agent i and body i belong together by index: agents are added in the same order as bodies
    // and none is ever removed, so the crowd's slots fill from 0 upwards. Step depends on this
    // pairing.
    BareWorld(const LevelGeometry& g, int n) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (const auto& s : g.shapes) AddStatic(s);
        mesh_ = dtAllocNavMesh();
        // DT_TILE_FREE_DATA hands the buffer to the nav mesh, which releases it with Detour's own
        // allocator. It therefore has to come from dtAlloc and be a copy, as the geometry is
        // shared with later runs.
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(g.navData.size()), DT_ALLOC_PERM));
        std::memcpy(data, g.navData.data(), g.navData.size());
        mesh_->init(data, static_cast<int>(g.navData.size()), DT_TILE_FREE_DATA);
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 2048);
        crowd_ = dtAllocCrowd();
        // Room for 512 agents with a radius of up to 2; the largest run registered below uses 200.
        crowd_->init(512, 2.0f, mesh_);
        filter_.setIncludeFlags(0xFFFF);
        // Restarts the shared generator so that the starting points repeat from run to run.
        // OurWorld does the same before placing its characters.
        engine::Random::Seed(1);
        for (int i = 0; i < n; ++i) {
            dtPolyRef ref = 0;
            float p[3];
            query_->findRandomPoint(&filter_, Frand, &ref, p);
            dtCrowdAgentParams ap{};
            ap.radius = kAgentRadius;
            ap.height = kAgentHeight;
            ap.maxAcceleration = 20;
            ap.maxSpeed = 3.5f;
            // With radius 0.4 this looks for neighbours within 4.8, and the next line shortens
            // paths over 12.
            ap.collisionQueryRange = ap.radius * 12;
            ap.pathOptimizationRange = ap.radius * 30;
            ap.separationWeight = 2;
            ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                             DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                             DT_CROWD_SEPARATION;
            crowd_->addAgent(p, &ap);
            auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &capsule_);
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps Bullet from putting the body to sleep, as it is moved from outside by setting
            // its transform rather than by forces.
            body->setActivationState(DISABLE_DEACTIVATION);
            // The agent's position is at its feet and the capsule's origin at its middle, hence
            // half of the 1.6 height. Feet at y = 0 put the centre at 0.8.
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.8f, p[2])));
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }
    // The bodies and static objects are declared after the world and so are destroyed before it;
    // without these removals it would be left with dangling pointers. The crowd and the query
    // refer to the nav mesh, so that is freed last.
    ~BareWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    // Gives new targets where needed, moves the crowd, copies the agents' positions to the bodies
    // and then steps the physics. The order lets the physics see this step's positions; nothing
    // flows back from the bodies to the agents.
    void Step() {
        for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
            const dtCrowdAgent* ag = crowd_->getAgent(i);
            const float dx = ag->targetPos[0] - ag->npos[0], dz = ag->targetPos[2] - ag->npos[2];
            // Squared distance on the ground plane against 0.5 squared, the same reach as in
            // Wanderer. With dx and dz both 0.3 the sum is 0.18, so a new target is picked. New
            // agents have no target, so the first step gives them one.
            if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || dx * dx + dz * dz < 0.25f) {
                dtPolyRef start = 0, ref = 0;
                float nearest[3], p[3];
                const float ext[3] = {2, 2, 2};
                // Searches 2 units each way around the agent. If no polygon is found, `start`
                // stays 0, no request is made and the agent tries again next step.
                query_->findNearestPoly(ag->npos, ext, &filter_, &start, nearest);
                if (start && dtStatusSucceed(query_->findRandomPointAroundCircle(
                                 start, nearest, 8.0f, &filter_, Frand, &ref, p))) {
                    crowd_->requestMoveTarget(i, ref, p);
                }
            }
        }
        crowd_->update(kDt, nullptr);
        for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
            const float* p = crowd_->getAgent(i)->npos;
            bodies_[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.8f, p[2])));
        }
        // With 0 substeps Bullet advances once by exactly kDt. Its default would cut 0.02 s into
        // steps of 1/60 s and carry the remainder over.
        world_.stepSimulation(kDt, 0);
    }

private:
    void AddStatic(const LevelGeometry::Shape& s) {
        std::unique_ptr<btCollisionShape> shape;
        if (s.shape.kind == engine::ColliderShape::Kind::Box) {
            // btBoxShape takes half extents. The absolute value covers mirrored scales: size 4 at
            // scale -0.5 gives 1.
            const Vector3 h = glm::abs(s.shape.size * s.scale) * 0.5f;
            shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        } else {
            const auto& pos = s.positions;
            const auto& idx = s.indices;
            auto tri = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                const auto v = [&](std::uint32_t k) {
                    // Bullet's transform holds only rotation and position, so the scale is worked
                    // into the vertices.
                    const Vector3 p = pos[k] * s.scale;
                    return btVector3(p.x, p.y, p.z);
                };
                tri->addTriangle(v(idx[i]), v(idx[i + 1]), v(idx[i + 2]));
            }
            // The shape reads the triangles from `tri` instead of copying them, so meshes_ must
            // keep it alive. As meshes_ is declared before shapes_, it is also destroyed after it.
            shape = std::make_unique<btBvhTriangleMeshShape>(tri.get(), true);
            meshes_.push_back(std::move(tri));
        }
        // The centre is an offset in the collider's own space, so it is scaled, then rotated, then
        // moved. Centre (0, 1, 0) at scale 2, turned 90 degrees about z, shifts the shape by (-2,
        // 0, 0).
        const Vector3 c = s.position + s.rotation * (s.shape.center * s.scale);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(
            btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                        btVector3(c.x, c.y, c.z)));
        // The mask leaves out the static group, so the level's pieces are not tested against each
        // other.
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Keeps pointers to the four members above, so they must stay declared before it: members are
    // built in this order and destroyed in reverse.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    // Bullet measures a capsule's height between the centres of its end spheres, so both radii
    // come off: 1.6 - 0.8 = 0.8, for a full height of 1.6. All the bodies share this one shape.
    btCapsuleShape capsule_{kAgentRadius, kAgentHeight - 2 * kAgentRadius};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
};

// --- Ours -------------------------------------------------------------------------------------

// Wanders as the enemies do: a new random mesh point once the last one is reached.
class Wanderer final : public engine::Component {
protected:
    void Start() override { agent_ = GetComponent<engine::NavMeshAgent>(); }
    void FixedUpdate() override {
        // Waits while a path is being computed or has at least 0.5 left to run. An agent without a
        // path falls through, which is how the first walk begins and how a failed search is tried
        // again on the next fixed step.
        if (agent_->pathPending() || (agent_->hasPath() && agent_->remainingDistance() >= 0.5f))
            return;
        Vector3 p;
        if (engine::NavMesh::RandomPointAround(transform().position(), 8.0f, p))
            agent_->SetDestination(p);
    }

private:
    engine::NavMeshAgent* agent_ = nullptr;
};

class OurWorld {
public:
    OurWorld(const LevelGeometry& g, int n) {
        // Loaded first because colliders and the surface's masks further down refer to layers by
        // name.
        engine::PhysicsLayers::Load(std::string(BRISKO_CONTENT_DIR) + "/physics/layers.json");
        engine::SetUpNavigation(engine_);
        engine::SetUpPhysics(engine_, BRISKO_CONTENT_DIR, MeshOf);
        GameObject& level = GameObject::Create("Level");
        for (const auto& s : g.shapes) {
            GameObject& o = GameObject::Create("Static", level.transform());
            o.transform().SetPositionAndRotation(s.position, s.rotation);
            o.transform().SetLocalScale(s.scale);
            engine::Collider* c = nullptr;
            if (s.shape.kind == engine::ColliderShape::Kind::Box) {
                auto& box = o.AddComponent<engine::BoxCollider>();
                box.SetSize(s.shape.size);
                c = &box;
            } else {
                auto& mesh = o.AddComponent<engine::MeshCollider>();
                // Only the name is given here; the triangles come from MeshOf, which was passed to
                // SetUpPhysics above.
                mesh.SetMesh(s.shape.mesh);
                c = &mesh;
            }
            c->SetCenter(s.shape.center);
            c->SetLayer(s.layer);
        }
        auto& surface = level.AddComponent<engine::NavMeshSurface>();
        surface.settings = g.settings;
        surface.walkableLayers = engine::LayerMask::Of({"Ground"});
        surface.obstacleLayers = engine::LayerMask::Of({"Obstacles"});
        // Must run before the characters are placed, since RandomPointAround needs a finished
        // mesh. At this point the world holds nothing but the level.
        engine_.Step(kDt);  // the surface bakes
        engine::Random::Seed(1);
        for (int i = 0; i < n; ++i) {
            Vector3 p;
            engine::NavMesh::RandomPointAround({0, 0, 0}, 30, p);
            GameObject& o = GameObject::Create("Character");
            o.transform().SetPosition(p);
            auto& agent = o.AddComponent<engine::NavMeshAgent>();
            // Radius, speed and acceleration repeat the values BareWorld gives its agents; change
            // them in both places or the ratio compares different work.
            agent.SetRadius(kAgentRadius);
            agent.SetSpeed(3.5f);
            agent.SetAcceleration(20);
            auto& rb = o.AddComponent<engine::Rigidbody>();
            rb.SetKinematic(true);
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(kAgentRadius);
            capsule.SetHeight(kAgentHeight);
            // Raises the capsule by 0.8 so that it stands on the object's origin, matching the
            // height offset in BareWorld.
            capsule.SetCenter({0, kAgentHeight * 0.5f, 0});
            capsule.SetLayer("Characters");
            o.AddComponent<Wanderer>();
        }
    }

    void Step() { engine_.Step(kDt); }

private:
    engine::Engine engine_;
};

void BM_FixedStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const LevelGeometry& g = Level01();
    BareWorld bare(g, n);
    OurWorld ours(g, n);
    // 50 steps are one second of simulated time, which also keeps the first path requests out of
    // the figures.
    for (int i = 0; i < 50; ++i) {  // everyone under way
        bare.Step();
        ours.Step();
    }
    double bareSeconds = 0, oursSeconds = 0;
    // The framework's own time covers both worlds together, so each half is timed by hand and only
    // the counters tell them apart. 0.5 s summed over 1000 iterations reads as 500 us per step.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.Step();
        const auto t1 = Clock::now();
        ours.Step();
        const auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareSeconds / steps * 1e6;
    state.counters["ours_us"] = oursSeconds / steps * 1e6;
    state.counters["ratio"] = oursSeconds / bareSeconds;
    state.counters["ours_us_per_agent"] = oursSeconds / steps * 1e6 / n;
}
BENCHMARK(BM_FixedStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Bake(benchmark::State& state) {
    // The benchmark's argument is an index into this list, so the DenseRange below must end at its
    // last entry, now 5.
    static const char* kLevels[] = {"scenes/levels/Level01", "scenes/levels/Level02",
                                    "scenes/levels/Level03", "scenes/levels/Level04",
                                    "scenes/levels/Level05", "scenes/levels/Bonus"};
    const std::string level = kLevels[state.range(0)];
    // Reading the level, which includes a bake of its own, stays outside the timed loop; only the
    // repeated bakes from the gathered input count.
    const LevelGeometry g = ReadLevel(level);
    for (auto _ : state) {
        auto result = engine::NavMeshBuilder::Bake(g.input, g.settings);
        // Makes the compiler treat the result as used, so the bake can't be dropped as dead work.
        benchmark::DoNotOptimize(result.data.data());
    }
    state.SetLabel(level);
}
BENCHMARK(BM_Bake)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
