/*
 * Runs a Bullet world for the game's bodies and colliders and turns its contacts into trigger
 * callbacks. Both kinds live in slot tables; a change mostly just queues its slot, and Flush later
 * builds queued colliders before queued bodies, because a body gathers finished collider shapes.
 * Step flushes, copies moved Transforms in, steps Bullet, writes poses back, compares the trigger
 * contacts with those of the last step and calls the listeners. Ray and overlap queries flush
 * first too, then test layers and triggers per collider. Slots carry generations, so that events
 * aimed at a removed collider are dropped.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/TriggerListener.h"
#include "engine/physics/TriggerRelay.h"

namespace engine {

namespace {

// Contacts this close count as touching: resting contacts flicker in and out without it.
constexpr float kContactTolerance = 0.02f;
// Planar shapes are columns this tall, so height never separates them.
constexpr float kPlanarHalfHeight = 1000.0f;
// Floor for half extents and radii: a box of size 0 or a scale of 0 still gives Bullet a shape
// with some thickness.
constexpr float kMinExtent = 1e-4f;
// Rays are cut to this length because an infinite one has no usable end point: infinity times a
// zero direction component is NaN.
constexpr float kMaxRay = 1e6f;

// Stored in a Bullet object's user index to tell which slot table its second user index points
// into. Objects with another value are ignored by the pair rules and queries.
constexpr int kKindBody = 1;
constexpr int kKindCollider = 2;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes x, y, z, w, while the engine's Quaternion takes w first, so the two
// conversions list the components in different orders.
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const btTransform& t) {
    return Finite(FromBt(t.getOrigin())) && Finite(FromBt(t.getRotation()));
}
// True within about 1e-6 units and a twentieth of a degree. The absolute value matters because q
// and -q are the same rotation. Callers compare with a stored pose that they leave alone on a
// match, so slow drift adds up until it passes the limit.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& cp, const Quaternion& cq) {
    const Vector3 d = p - cp;
    return glm::dot(d, d) <= 1e-12f && std::abs(glm::dot(q, cq)) >= 1.0f - 1e-7f;
}
// The rotation about Y of `q` alone (planar shapes stand upright).
Quaternion Yaw(const Quaternion& q) {
    // Turns the forward axis and keeps its heading: for a quarter turn f is (1, 0, 0) and atan2(1,
    // 0) gives 90 degrees. Looking straight up or down leaves no heading, hence the identity
    // below.
    const Vector3 f = q * Vector3(0, 0, 1);
    if (f.x * f.x + f.z * f.z < 1e-12f) return IdentityRotation();
    return glm::angleAxis(std::atan2(f.x, f.z), Vector3(0, 1, 0));
}

// The flag belongs to one collider or body entry, so a problem that recurs at each step is logged
// once for that entry and not once per step.
void WarnOnce(bool& flag, const std::string& message) {
    if (flag) return;
    flag = true;
    Log::Warning(message);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // One slot of the collider table. The entry outlives the collider in it and is reused, so
    // `live` must be checked before `collider` is followed.
    struct ColliderEntry {
        Collider* collider = nullptr;
        // Goes up when a collider is removed. A slot number together with its generation names one
        // registration, even after the slot is reused.
        std::uint32_t generation = 0;
        bool live = false;
        // Already waiting in dirtyColliders; keeps a slot from being queued twice.
        bool dirty = false;
        bool trigger = false;
        bool planar = false;
        // Its shape is part of its body's shape, so it has no Bullet object of its own. This also
        // holds when the body uses the shape directly, without a compound.
        bool inCompound = false;
        bool inWorld = false;
        int layer = 0;
        int body = -1;  // the body it is part of (solid) or follows (trigger, planar)
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        // The analytic shape for overlaps: box half extents, sphere or capsule radius and the
        // capsule's half segment along `axis`.
        btVector3 halfExtents{0, 0, 0};
        float radius = 0;
        // Half the distance between the centres of the capsule's two round ends; 0 makes it a
        // sphere.
        float halfSegment = 0;
        int axis = 1;
        // The triangle shape keeps a pointer to this mesh, and the object one to the shape.
        // Members are destroyed in reverse order, so this order lets the object go first and the
        // triangles last.
        std::unique_ptr<btTriangleMesh> triangles;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;       // its own object, unless in a compound
        btTransform local = btTransform::getIdentity();  // in its body, when in a compound
        // The Transform's pose and scale as last taken over. FollowTransforms compares against
        // them to notice that the game moved or resized the object.
        Vector3 pos{0.0f};
        Quaternion rot{1, 0, 0, 0};
        Vector3 scale{1.0f};
        bool warned = false;
    };

    // One slot of the body table. The Bullet body is made by the first BuildBody and then kept
    // through rebuilds, which is how velocities survive a change of shape.
    struct BodyEntry {
        Rigidbody* rb = nullptr;
        std::uint32_t generation = 0;
        bool live = false;
        bool dirty = false;
        bool inWorld = false;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        // Stands in as the body's shape while it has no solid colliders or while they are being
        // rebuilt, so the Bullet body does not point at a deleted shape.
        std::unique_ptr<btEmptyShape> empty;
        std::vector<int> solids;  // collider slots, in compound child order
        // The layers of the body's solids joined together, with the layers those collide with
        // below. The broadphase sees the body as one object, so it is tested on the union.
        std::uint32_t layerBits = 1;
        std::uint32_t collideBits = 0xFFFFFFFFu;
        // The pose on which the Transform and Bullet last agreed. It tells a move by the game from
        // one by the simulation, and is where a body goes back to if its state turns non-finite.
        Vector3 pos{0.0f};
        Quaternion rot{1, 0, 0, 0};
        bool warned = false;
    };

    struct Pair {
        int a = 0, b = 0;  // collider slots, a < b
        // Set once Dispatch is about to deliver the Enter. Stay and Exit are sent just for pairs
        // that have it, so a listener does not get an Exit without an Enter before it.
        bool entered = false;
        bool planar = false;
        // Orders by slots alone and ignores the flags. The merge in DiffContacts and the binary
        // search in FindPair both depend on this order.
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.a != y.a ? x.a < y.a : x.b < y.b;
        }
    };
    enum class EventKind { Enter, Stay, Exit };
    // Holds slots and generations instead of pointers, because a listener may remove either
    // collider before the event's turn comes.
    struct PendingEvent {
        int a, b;
        std::uint32_t genA, genB;
        EventKind kind;
        bool planar;
        // Delivered or taken over: ExitAll sets it on Exit events that it sends itself, so that
        // Dispatch does not send them again.
        bool done;
    };

    // Takes the place of Bullet's own group and mask test. Bullet asks when two bounds start to
    // overlap and then keeps the pair, so an object whose layer or body changes has to leave the
    // world and be added again, as the rebuilds do.
    struct Filter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->Pairs(static_cast<const btCollisionObject*>(p0->m_clientObject),
                               static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // The world keeps pointers to the four members before it, so they must be declared first: they
    // are built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;
    btVector3 gravity{0, -9.81f, 0};
    MeshSource meshSource;

    // Growing this vector moves its entries, so a reference or pointer into it does not survive a
    // call that may add a collider, such as a listener callback. Keep the slot and look it up
    // again.
    std::vector<ColliderEntry> colliders;
    std::vector<BodyEntry> bodies;
    std::vector<int> freeColliders, freeBodies;
    // Slots waiting for Flush. Changes collect here, so several changes to one collider between
    // two flushes cost one build.
    std::vector<int> dirtyColliders, dirtyBodies;
    std::vector<Pair> pairs;  // sorted: the contacts of the last step
    std::vector<Pair> found;  // this step's contacts (reused)
    std::vector<Pair> next;   // reused while diffing
    std::vector<PendingEvent> events;
    std::vector<PendingEvent> ordered;  // reused while ordering the events
    // True while listeners are being called from `events`; ExitAll then has to look through the
    // events still waiting as well.
    bool dispatching = false;
    std::uint64_t steps = 0;
    int liveBodies = 0, liveColliders = 0;

    Impl() {
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(gravity);
        // Static colliders update their bounds themselves when something moves them.
        world.setForceUpdateAllAabbs(false);
        // Room for a busy level's contacts from the start, so that the first crowded steps of a
        // level (characters walking over pickups and into one another) take no heap memory.
        constexpr std::size_t kContactRoom = 256;
        pairs.reserve(kContactRoom);
        found.reserve(kContactRoom);
        next.reserve(kContactRoom);
        events.reserve(kContactRoom);
        ordered.reserve(kContactRoom);
    }

    // The slot tables are declared after the world and so destroyed before it, while Bullet's
    // world goes through its object list when it is destroyed. Without this removal it would reach
    // freed objects.
    ~Impl() {
        // Bullet objects leave the world before the world goes.
        for (auto& b : bodies) {
            if (b.inWorld) world.removeRigidBody(b.body.get());
        }
        for (auto& c : colliders) {
            if (c.inWorld) world.removeCollisionObject(c.object.get());
        }
    }

    // --- Slots -------------------------------------------------------------------------------

    static int Allocate(std::vector<int>& freeList, auto& entries) {
        if (!freeList.empty()) {
            // Lowest free slot first, so a run that adds and removes the same way reuses the
            // same slots (the order Bullet sees objects in must not depend on anything else).
            auto it = std::min_element(freeList.begin(), freeList.end());
            // With 5, 2 and 7 free, slot 2 is handed out and 5 and 7 stay.
            const int slot = *it;
            freeList.erase(it);
            return slot;
        }
        // May move the whole table, so callers take their reference to the entry after this call.
        entries.emplace_back();
        return static_cast<int>(entries.size()) - 1;
    }

    // Null for -1, for a slot beyond the table and for one whose collider was removed, so a handle
    // can be passed in unchecked.
    ColliderEntry* ColliderAt(int slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= colliders.size()) return nullptr;
        ColliderEntry& e = colliders[static_cast<std::size_t>(slot)];
        return e.live ? &e : nullptr;
    }
    BodyEntry* BodyAt(int slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= bodies.size()) return nullptr;
        BodyEntry& e = bodies[static_cast<std::size_t>(slot)];
        return e.live ? &e : nullptr;
    }
    // The back pointer is compared because a handle is just a number: the slot may now hold
    // another body, or the handle may come from another world.
    BodyEntry* BodyOf(const Rigidbody& rb) {
        BodyEntry* e = BodyAt(rb.worldHandle);
        return e && e->rb == &rb ? e : nullptr;
    }

    void MarkCollider(int slot) {
        ColliderEntry& e = colliders[static_cast<std::size_t>(slot)];
        if (e.dirty) return;
        e.dirty = true;
        dirtyColliders.push_back(slot);
    }
    void MarkBody(int slot) {
        BodyEntry& e = bodies[static_cast<std::size_t>(slot)];
        if (e.dirty) return;
        e.dirty = true;
        dirtyBodies.push_back(slot);
    }

    // --- Pair rules ---------------------------------------------------------------------------

    struct Side {
        // The body that the object is part of or follows, -1 for a static one.
        int body = -1;
        bool trigger = false;
        bool planar = false;
        std::uint32_t layers = 0;
        std::uint32_t collides = 0;
    };

    // A body object answers with the union of its solids' layers, a separate collider with its own
    // single layer. The trigger and planar flags stay false for a body, since such colliders keep
    // their own objects.
    Side SideOf(const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kKindBody) {
            const BodyEntry& b = bodies[static_cast<std::size_t>(o->getUserIndex2())];
            s.body = o->getUserIndex2();
            s.layers = b.layerBits;
            s.collides = b.collideBits;
        } else {
            const ColliderEntry& c = colliders[static_cast<std::size_t>(o->getUserIndex2())];
            s.body = c.body;
            s.trigger = c.trigger;
            s.planar = c.planar;
            s.layers = 1u << c.layer;
            s.collides = PhysicsLayers::CollisionMask(c.layer);
        }
        return s;
    }

    // Decides whether Bullet may produce contacts between two objects at all. It must give the
    // same answer with its arguments swapped, as the broadphase may pass them in either order.
    bool Pairs(const btCollisionObject* o0, const btCollisionObject* o1) {
        const auto known = [](const btCollisionObject* o) {
            return o->getUserIndex() == kKindBody || o->getUserIndex() == kKindCollider;
        };
        if (!known(o0) || !known(o1)) return false;
        const Side a = SideOf(o0);
        const Side b = SideOf(o1);
        // The body must be a real one: two static colliders both have -1 here, and equal numbers
        // would not mean a shared body.
        if (a.body >= 0 && a.body == b.body) return false;  // parts of one body
        // Planar shapes are tall columns, so they are compared just with one another; otherwise
        // they would touch ordinary shapes far above or below them.
        if (a.planar != b.planar) return false;
        // Both sides have to accept the other. With a on layer 1 (bits 2) and b on layer 2 (bits
        // 4), b's collide bits must contain 2 and a's must contain 4.
        if (!(a.layers & b.collides) || !(b.layers & a.collides)) return false;
        // Contacts need something that moves: two static colliders never meet.
        if (a.body < 0 && b.body < 0) return false;
        // Two planar solids push nothing and report nothing, so without a trigger their contact
        // would be wasted work.
        if (a.planar && !a.trigger && !b.trigger) return false;
        return true;
    }

    // --- Building -----------------------------------------------------------------------------

    // The nearest Rigidbody in this world at or above the collider's object.
    int FindBody(const Collider& c) {
        // Goes from the collider's own object up through its parents, so the closest body wins. A
        // Rigidbody that is not registered in this world is passed over and the search goes on
        // above it.
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                    if (BodyOf(*rb)) return rb->worldHandle;
                }
            }
        }
        return -1;
    }

    // Takes a body out of the world and drops its compound (its children are being rebuilt).
    void ReleaseBodyShape(int slot) {
        BodyEntry& b = bodies[static_cast<std::size_t>(slot)];
        // Out of the world first: Bullet must not step or query a body whose shape is about to be
        // freed. BuildBody adds it again.
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        // The body does not exist yet when a collider is built before its body's first build. The
        // empty shape replaces the compound, or the single child's shape, that may be deleted
        // next.
        if (b.body) b.body->setCollisionShape(b.empty.get());
        b.compound.reset();
        MarkBody(slot);
    }

    // Takes apart what BuildCollider made. It reads the entry's old body and inCompound, so it has
    // to run before those are given new values.
    void DropColliderObject(ColliderEntry& e) {
        if (e.inWorld) {
            world.removeCollisionObject(e.object.get());
            e.inWorld = false;
        }
        // For a part of a compound the body has to let go of the shape before it is freed below.
        // That also queues the body, so it is rebuilt without this collider or with its new shape.
        if (e.inCompound && BodyAt(e.body)) ReleaseBodyShape(e.body);
        e.inCompound = false;
        e.object.reset();
        e.shape.reset();
        e.triangles.reset();
    }

    // The collider's pose in the world (its centre included) and scale.
    static void PoseOf(const Collider& c, Vector3& pos, Quaternion& rot, Vector3& scale) {
        const Transform& t = c.transform();
        pos = t.position();
        rot = t.rotation();
        scale = t.lossyScale();
    }

    // Adds the collider's centre to the stored pose, scaled and then rotated: position (3, 0, 0),
    // centre (0, 1, 0) and scale (1, 2, 1) without rotation give (3, 2, 0). A planar shape keeps
    // just its heading and sits at height 0, so that two columns overlap whatever their objects'
    // heights are.
    static btTransform ShapeTransform(const ColliderEntry& e, const Collider& c) {
        Vector3 center = c.center() * e.scale;
        Quaternion rot = e.rot;
        Vector3 pos = e.pos + rot * center;
        if (e.planar) {
            rot = Yaw(rot);
            pos.y = 0;
        }
        return btTransform(ToBt(rot), ToBt(pos));
    }

    // Makes the Bullet shape and fills in the entry's analytic form for SphereTouches. Scale is
    // baked into the sizes, so `e.scale` and `e.planar` must be current before the call, and a new
    // scale needs a new shape. `dynamicBody` asks for a form that Bullet can simulate as a moving
    // body.
    std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const Collider& c,
                                                 bool dynamicBody) {
        ColliderShape d;
        c.Describe(d);
        e.kind = d.kind;
        // A mirrored object has a negative scale but the same size, so the sizes use the absolute
        // value.
        const Vector3 s = glm::abs(e.scale);
        switch (d.kind) {
            case ColliderShape::Kind::Box: {
                // Size (2, 0, 4) with scale (1, 1, 0.5) gives half extents (1, 0.0001, 1).
                const Vector3 h = glm::max(glm::abs(d.size) * s * 0.5f, Vector3(kMinExtent));
                e.halfExtents = ToBt(h);
                if (e.planar)
                    return std::make_unique<btBoxShape>(btVector3(h.x, kPlanarHalfHeight, h.z));
                return std::make_unique<btBoxShape>(e.halfExtents);
            }
            case ColliderShape::Kind::Sphere: {
                // A sphere cannot be stretched, so the largest scale counts: radius 0.5 under
                // scale (1, 3, 2) becomes 1.5.
                e.radius = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
                if (e.planar) {
                    return std::make_unique<btCylinderShape>(
                        btVector3(e.radius, kPlanarHalfHeight, e.radius));
                }
                return std::make_unique<btSphereShape>(e.radius);
            }
            case ColliderShape::Kind::Capsule: {
                // A direction outside 0 to 2 is moved to the nearest axis, since it indexes the
                // scale and later the local position.
                const int axis = std::clamp(d.direction, 0, 2);
                const float along = s[axis];
                // The radius grows with the larger scale of the two axes across the capsule, the
                // height with the scale along it.
                const float across = axis == 0   ? std::max(s.y, s.z)
                                     : axis == 1 ? std::max(s.x, s.z)
                                                 : std::max(s.x, s.y);
                e.axis = axis;
                e.radius = std::max(std::abs(d.radius) * across, kMinExtent);
                // The height includes the round ends and cannot be less than two radii. Unscaled,
                // radius 0.5 and height 2 give a half segment of 0.5; height 0.6 is raised to 1,
                // the half segment is 0 and the capsule becomes a sphere.
                const float height = std::max(std::abs(d.height) * along, 2 * e.radius);
                e.halfSegment = height * 0.5f - e.radius;
                // A planar capsule becomes an upright cylinder whichever axis it lies along.
                if (e.planar) {
                    return std::make_unique<btCylinderShape>(
                        btVector3(e.radius, kPlanarHalfHeight, e.radius));
                }
                // Bullet wants the length between the round ends, not the full height.
                const float cylinder = 2 * e.halfSegment;
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(e.radius, cylinder);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(e.radius, cylinder);
                return std::make_unique<btCapsuleShape>(e.radius, cylinder);
            }
            case ColliderShape::Kind::Mesh: {
                std::vector<Vector3> positions;
                std::vector<std::uint32_t> indices;
                if (!meshSource || !meshSource(d.mesh, positions, indices)) {
                    throw GameError("MeshCollider on " + c.gameObject().GetPath() +
                                    ": unknown mesh \"" + d.mesh + "\"");
                }
                btVector3 lo(0, 0, 0), hi(0, 0, 0);
                for (std::size_t i = 0; i < positions.size(); ++i) {
                    const btVector3 p = ToBt(positions[i] * e.scale);
                    // The first vertex seeds both corners; starting from zero would stretch the
                    // bounds to the origin for a mesh that lies away from it.
                    if (i == 0) lo = hi = p;
                    lo.setMin(p);
                    hi.setMax(p);
                }
                e.halfExtents = (hi - lo) * 0.5f;
                if (e.planar) {
                    e.kind = ColliderShape::Kind::Box;
                    return std::make_unique<btBoxShape>(
                        btVector3(e.halfExtents.x(), kPlanarHalfHeight, e.halfExtents.z()));
                }
                // Bullet's triangle mesh shape is for geometry that does not move by simulation,
                // so under a dynamic body the hull is used even when the collider did not ask for
                // one.
                if (d.convex || dynamicBody) {
                    if (!d.convex) {
                        WarnOnce(e.warned, "MeshCollider on " + c.gameObject().GetPath() +
                                               " moves with a body: using its convex hull");
                    }
                    auto hull = std::make_unique<btConvexHullShape>();
                    // The false puts off recomputing the bounds for each added point; the call
                    // after the loop does it once.
                    for (const Vector3& p : positions) hull->addPoint(ToBt(p * e.scale), false);
                    hull->recalcLocalAabb();
                    e.kind = ColliderShape::Kind::Box;  // overlaps test its bounds
                    return hull;
                }
                // Checked after the hull branch because a hull needs just the points and works
                // without indices.
                if (indices.size() < 3) {
                    throw GameError("MeshCollider on " + c.gameObject().GetPath() + ": mesh \"" +
                                    d.mesh + "\" has no triangles");
                }
                e.triangles = std::make_unique<btTriangleMesh>();
                // Three indices make a triangle and a remainder is dropped: of 7 indices, those at
                // 0 to 2 and 3 to 5 are used and the last is ignored.
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                    // The indices come from the mesh source, so they are checked before they are
                    // used to read `positions`.
                    if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
                        indices[i + 2] >= positions.size()) {
                        throw GameError("MeshCollider on " + c.gameObject().GetPath() +
                                        ": mesh \"" + d.mesh + "\" has an index out of range");
                    }
                    e.triangles->addTriangle(ToBt(positions[indices[i]] * e.scale),
                                             ToBt(positions[indices[i + 1]] * e.scale),
                                             ToBt(positions[indices[i + 2]] * e.scale));
                }
                // The shape does not copy the triangles but reads them through this pointer, which
                // is why the entry owns them. The true asks for the compact, quantized form of the
                // tree.
                return std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
            }
        }
        return nullptr;
    }

    // Builds a collider anew from its component and Transform. It ends as a part of a body's
    // shape, which BuildBody then assembles, or as its own object in the world when it is static,
    // a trigger or planar.
    void BuildCollider(int slot) {
        ColliderEntry& e = colliders[static_cast<std::size_t>(slot)];
        e.dirty = false;
        // The collider may have been removed after its slot was queued.
        if (!e.live) return;
        Collider& c = *e.collider;
        // Comes before the fields are refreshed, as it needs the old body to know whose compound
        // to take apart.
        DropColliderObject(e);
        e.trigger = c.isTrigger();
        e.planar = c.planar();
        e.layer = c.layer();
        e.body = FindBody(c);
        PoseOf(c, e.pos, e.rot, e.scale);
        if (!Finite(e.pos) || !Finite(e.rot) || !Finite(e.scale)) {
            WarnOnce(e.warned, "Collider on " + c.gameObject().GetPath() +
                                   " has a non-finite transform: left out of the world");
            return;
        }
        const BodyEntry* body = BodyAt(e.body);
        // Under a kinematic body a triangle mesh can stay as it is, since the simulation does not
        // move it by forces. Triggers and planar shapes do not become part of the body and need no
        // hull for it either.
        const bool dynamicBody = body && !body->rb->isKinematic();
        e.shape = BuildShape(e, c, dynamicBody && !e.trigger && !e.planar);
        const btTransform pose = ShapeTransform(e, c);
        if (body && !e.trigger && !e.planar) {
            const btTransform bodyPose(ToBt(body->rb->transform().rotation()),
                                       ToBt(body->rb->transform().position()));
            // A collider on the body's own object without a centre is the body's shape itself.
            if (&c.gameObject() == &body->rb->gameObject() && c.center() == Vector3(0.0f)) {
                // Set to the exact identity instead of being computed: BuildBody tests for
                // equality to use the shape without a compound, and rounding in the product below
                // would make that test fail.
                e.local = btTransform::getIdentity();
            } else {
                // The pose relative to the body: a body at (10, 0, 0) and a shape at (10, 1, 0),
                // both unrotated, give (0, 1, 0).
                e.local = bodyPose.inverse() * pose;
            }
            e.inCompound = true;
            // Takes the body out of the world and queues it; the Flush under way then builds it
            // with this part included.
            ReleaseBodyShape(e.body);
            return;
        }
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(pose);
        e.object->setUserIndex(kKindCollider);
        e.object->setUserIndex2(slot);
        int flags = e.object->getCollisionFlags();
        // Contacts are still found, which the trigger events need, but they do not push anything.
        if (e.trigger || e.planar) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // An object that follows a body is moved by its Transform, which Bullet calls kinematic;
        // one without a body counts as static.
        flags |=
            body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        e.object->setCollisionFlags(flags);
        // Bullet skips a pair when neither object is active. Staying awake lets a trigger carried
        // by a body meet static colliders, which are put to sleep below.
        if (body) e.object->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter,
                                 btBroadphaseProxy::AllFilter);
        e.inWorld = true;
        // Static objects stay out of the per-step bounds update; moving one updates its own.
        if (!body) e.object->setActivationState(ISLAND_SLEEPING);
    }

    // Assembles a body from the colliders that BuildCollider assigned to it, then puts it in the
    // world with the Transform's pose. It also runs for a body that already exists, so each
    // setting is written again and not assumed to have its default.
    void BuildBody(int slot) {
        BodyEntry& b = bodies[static_cast<std::size_t>(slot)];
        b.dirty = false;
        if (!b.live) return;
        Rigidbody& rb = *b.rb;
        // A new body starts with the velocities the Rigidbody kept while it had no Bullet body; an
        // existing one carries on with its own.
        btVector3 velocity = ToBt(rb.pendingVelocity);
        btVector3 spin = ToBt(rb.pendingAngularVelocity);
        btVector3 force(0, 0, 0);
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        if (b.body) {
            velocity = b.body->getLinearVelocity();
            spin = b.body->getAngularVelocity();
            force = b.body->getTotalForce();
        }
        b.solids.clear();
        b.layerBits = 0;
        b.collideBits = 0;
        // Scanning the table in slot order fixes the order of the compound's children. ColliderOf
        // turns a child index back into a slot through `solids`, so the two lists must stay in
        // step.
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            const ColliderEntry& e = colliders[i];
            if (e.live && e.inCompound && e.body == slot) {
                b.solids.push_back(static_cast<int>(i));
                b.layerBits |= 1u << e.layer;
                b.collideBits |= PhysicsLayers::CollisionMask(e.layer);
            }
        }
        // Without solids the body counts as being on layer 0, so that its bits still mean
        // something.
        if (b.solids.empty()) {
            b.layerBits = 1;
            b.collideBits = PhysicsLayers::CollisionMask(0);
        }
        btCollisionShape* shape = b.empty.get();
        b.compound.reset();
        // One solid exactly at the body's origin needs no compound: the body takes that shape
        // directly. ColliderOf and FollowTransforms have to allow for a missing compound because
        // of this.
        if (b.solids.size() == 1 &&
            colliders[static_cast<std::size_t>(b.solids[0])].local == btTransform::getIdentity()) {
            shape = colliders[static_cast<std::size_t>(b.solids[0])].shape.get();
        } else if (!b.solids.empty()) {
            // The false leaves out Bullet's internal tree over the children.
            b.compound =
                std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
            for (int s : b.solids) {
                const ColliderEntry& e = colliders[static_cast<std::size_t>(s)];
                b.compound->addChildShape(e.local, e.shape.get());
            }
            shape = b.compound.get();
        }
        const bool kinematic = rb.isKinematic();
        // Bullet treats mass 0 as a body that forces cannot move.
        const float mass = kinematic ? 0.0f : rb.mass();
        btVector3 inertia(0, 0, 0);
        if (!kinematic && shape != b.empty.get()) shape->calculateLocalInertia(mass, inertia);
        if (!kinematic && inertia.fuzzyZero()) inertia = btVector3(mass, mass, mass) * 0.4f;
        const btTransform pose(ToBt(rb.transform().rotation()), ToBt(rb.transform().position()));
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = pose;
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserIndex(kKindBody);
            b.body->setUserIndex2(slot);
        } else {
            b.body->setCollisionShape(shape);
            b.body->setMassProps(mass, inertia);
        }
        b.body->setWorldTransform(pose);
        // Bullet keeps a second pose for interpolation; leaving the old one there would keep a
        // trace of where the body was before.
        b.body->setInterpolationWorldTransform(pose);
        b.body->setDamping(0, 0);  // drag is applied by the world, with the engine's law
        // The old kinematic flag is cleared first, because the same Bullet body may have changed
        // from kinematic to dynamic.
        int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setCollisionFlags(flags);
        // Otherwise addRigidBody and the world's setGravity would overwrite the body's gravity,
        // including the zero of a body that does not use it.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Has to follow the mass, since Bullet turns the gravity acceleration into a force with
        // the body's mass at that moment.
        ApplyBodySettings(b);
        world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter,
                           btBroadphaseProxy::AllFilter);
        b.inWorld = true;
        // Bodies do not fall asleep, so a body at rest keeps its contacts with triggers and goes
        // on getting Stay events.
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        if (kinematic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // The factors are 0 on frozen axes, so speed from before an axis was frozen does not
            // carry on along it.
            b.body->setLinearVelocity(velocity * b.body->getLinearFactor());
            b.body->setAngularVelocity(spin * b.body->getAngularFactor());
            b.body->applyCentralForce(force);
        }
        // Records the pose just given to Bullet, so that FollowTransforms does not take it for a
        // move by the game.
        b.pos = rb.transform().position();
        b.rot = rb.transform().rotation();
    }

    // The settings that can change without a rebuild; SetGravity calls this for bodies already
    // built. A factor of 0 blocks an axis, so with just kFreezePositionY set the linear factor is
    // (1, 0, 1).
    void ApplyBodySettings(BodyEntry& b) {
        const Rigidbody& rb = *b.rb;
        b.body->setGravity(rb.useGravity() && !rb.isKinematic() ? gravity : btVector3(0, 0, 0));
        const int k = rb.constraints();
        b.body->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1,
                                          k & kFreezePositionY ? 0 : 1,
                                          k & kFreezePositionZ ? 0 : 1));
        b.body->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1,
                                           k & kFreezeRotationY ? 0 : 1,
                                           k & kFreezeRotationZ ? 0 : 1));
    }

    void Flush() {
        // Colliders first: bodies gather their built children.
        while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
            // The queue is moved out before the loop, so that a slot queued during a build goes
            // into a fresh list and not into the one being walked.
            auto list = std::move(dirtyColliders);
            dirtyColliders.clear();
            // Slot order instead of the order of the changes: objects then enter Bullet in an
            // order that does not depend on who changed what first.
            std::sort(list.begin(), list.end());
            for (int slot : list) BuildCollider(slot);
            // Bodies wait until no collider is queued, as they would otherwise gather shapes that
            // are about to be replaced.
            if (!dirtyColliders.empty()) continue;
            auto blist = std::move(dirtyBodies);
            dirtyBodies.clear();
            std::sort(blist.begin(), blist.end());
            for (int slot : blist) BuildBody(slot);
        }
    }

    // --- Following Transforms -----------------------------------------------------------------

    void FollowTransforms() {
        // Bodies go first, then colliders, which either have their own object to move or a place
        // in their body to correct.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyEntry& b = bodies[i];
            if (!b.live || !b.inWorld) continue;
            const Transform& t = b.rb->transform();
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            // WriteBack stores the pose that it wrote, so a body moved by the simulation matches
            // here. A difference means that the game moved the Transform, and then the game wins.
            if (SamePose(p, q, b.pos, b.rot)) continue;
            if (!Finite(p) || !Finite(q)) {
                WarnOnce(b.warned, "Rigidbody on " + b.rb->gameObject().GetPath() +
                                       ": a non-finite position was not given to the world");
                continue;
            }
            const btTransform pose(ToBt(q), ToBt(p));
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            // Bullet's bounds are refreshed at once so that the broadphase finds the body at its
            // new place. Its velocity is left as it was.
            world.updateSingleAabb(b.body.get());
            b.pos = p;
            b.rot = q;
        }
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry& e = colliders[i];
            // A queued collider is rebuilt from its Transform by the Flush at the end.
            if (!e.live || e.dirty) continue;
            Vector3 p, s;
            Quaternion q;
            PoseOf(*e.collider, p, q, s);
            if (SamePose(p, q, e.pos, e.rot) && glm::all(glm::equal(s, e.scale))) continue;
            if (!Finite(p) || !Finite(q) || !Finite(s)) continue;
            if (!glm::all(glm::equal(s, e.scale))) {
                MarkCollider(static_cast<int>(i));  // a new size: build it again
                continue;
            }
            e.pos = p;
            e.rot = q;
            if (e.inCompound && &e.collider->gameObject() ==
                                    &bodies[static_cast<std::size_t>(e.body)].rb->gameObject()) {
                continue;  // moves with its body, at a fixed place in it
            }
            if (e.inWorld) {
                e.object->setWorldTransform(ShapeTransform(e, *e.collider));
                world.updateSingleAabb(e.object.get());
            } else if (e.inCompound) {
                // A child that moved inside its body: its place in the compound changes.
                BodyEntry* b = BodyAt(e.body);
                // A body that uses a single shape directly has no child to move. Rebuilding the
                // collider gives it its new local pose, and the body then gets a compound.
                if (!b || !b->compound) {
                    MarkCollider(static_cast<int>(i));
                    continue;
                }
                const btTransform bodyPose(ToBt(b->rb->transform().rotation()),
                                           ToBt(b->rb->transform().position()));
                const btTransform local = bodyPose.inverse() * ShapeTransform(e, *e.collider);
                // When the whole body moves, its child moves in the world but not relative to it.
                // Comparing local poses leaves the compound alone in that case.
                if (!SamePose(FromBt(local.getOrigin()), FromBt(local.getRotation()),
                              FromBt(e.local.getOrigin()), FromBt(e.local.getRotation()))) {
                    e.local = local;
                    const auto it =
                        std::find(b->solids.begin(), b->solids.end(), static_cast<int>(i));
                    // The position in `solids` is the child's index in the compound.
                    b->compound->updateChildTransform(static_cast<int>(it - b->solids.begin()),
                                                      local);
                }
            }
        }
        // Builds what was queued above, so that new sizes already count in the coming step.
        Flush();
    }

    // Hands the simulated poses back to the Transforms. Kinematic bodies are left out because for
    // them the Transform leads and Bullet follows.
    void WriteBack() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyEntry& b = bodies[i];
            if (!b.live || !b.inWorld || b.rb->isKinematic()) continue;
            const btTransform& pose = b.body->getWorldTransform();
            // One bad number would spread to whatever the body touches, so the body returns to its
            // last good pose with no speed and no forces.
            if (!Finite(pose) || !Finite(FromBt(b.body->getLinearVelocity()))) {
                WarnOnce(b.warned, "Rigidbody on " + b.rb->gameObject().GetPath() +
                                       ": its state turned non-finite; put back at rest");
                const btTransform last(ToBt(b.rot), ToBt(b.pos));
                b.body->setWorldTransform(last);
                b.body->setInterpolationWorldTransform(last);
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.body->clearForces();
                continue;
            }
            Transform& t = b.rb->transform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // The pose is read back from the Transform and not taken from Bullet, because any
            // rounding on the way would otherwise look like a move by the game at the next step.
            b.pos = t.position();
            b.rot = t.rotation();
        }
    }

    // --- Trigger contacts ---------------------------------------------------------------------

    // The collider of a world object (for a compound body, its child `index`); -1 for none.
    int ColliderOf(const btCollisionObject* o, int index) {
        // A separate collider object carries its slot itself, and the index is not needed.
        if (o->getUserIndex() == kKindCollider) return o->getUserIndex2();
        if (o->getUserIndex() != kKindBody) return -1;
        const BodyEntry& b = bodies[static_cast<std::size_t>(o->getUserIndex2())];
        if (b.solids.empty()) return -1;
        if (b.compound && index >= 0 && static_cast<std::size_t>(index) < b.solids.size()) {
            return b.solids[static_cast<std::size_t>(index)];
        }
        // Reached when the body uses its one shape directly, where the index is not a child
        // number, and when Bullet gives no usable index.
        return b.solids[0];
    }

    // Turns Bullet's contact points into a sorted list of collider pairs without duplicates,
    // keeping just those with a trigger on at least one side.
    void CollectContacts() {
        found.clear();
        const int count = dispatcher.getNumManifolds();
        for (int m = 0; m < count; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            // A body object is not a trigger, since trigger colliders keep their own objects, so
            // the kind is checked before the collider table is read.
            const bool t0 = o0->getUserIndex() == kKindCollider &&
                            (colliders[static_cast<std::size_t>(o0->getUserIndex2())].trigger);
            const bool t1 = o1->getUserIndex() == kKindCollider &&
                            (colliders[static_cast<std::size_t>(o1->getUserIndex2())].trigger);
            if (!t0 && !t1) continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                // The distance is negative when the shapes overlap and positive while there is a
                // gap.
                if (pt.getDistance() > kContactTolerance) continue;
                const int a = ColliderOf(o0, pt.m_index0);
                const int b = ColliderOf(o1, pt.m_index1);
                if (a < 0 || b < 0 || a == b) continue;
                Pair pair;
                // Lower slot first, so that one pair looks the same whichever way round Bullet
                // stored it.
                pair.a = std::min(a, b);
                pair.b = std::max(a, b);
                // Reading one side is enough, as Pairs lets planar shapes meet just planar ones.
                pair.planar = colliders[static_cast<std::size_t>(a)].planar;
                found.push_back(pair);
                // With a compound, different points may belong to different children and so to
                // different pairs, so the remaining points are read too.
                if (!manifold->getBody0()->getCollisionShape()->isCompound() &&
                    !manifold->getBody1()->getCollisionShape()->isCompound()) {
                    break;  // one collider each side: one point says it all
                }
            }
        }
        // Sorting puts equal pairs side by side for the removal of duplicates: three points
        // between slots 7 and 3 leave one pair (3, 7). DiffContacts also needs the order.
        std::sort(found.begin(), found.end());
        found.erase(
            std::unique(found.begin(), found.end(),
                        [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
            found.end());
    }

    // Walks two sorted lists side by side. With old pairs (1,4), (2,5) and new ones (2,5), (3,6)
    // it makes an Exit for (1,4), a Stay for (2,5) and an Enter for (3,6), then puts Enter first,
    // Stay second and Exit last.
    void DiffContacts() {
        events.clear();
        next.clear();
        std::size_t i = 0, j = 0;
        const auto gen = [&](int slot) {
            return colliders[static_cast<std::size_t>(slot)].generation;
        };
        const auto push = [&](const Pair& p, EventKind kind) {
            events.push_back({p.a, p.b, gen(p.a), gen(p.b), kind, p.planar, false});
        };
        while (i < found.size() || j < pairs.size()) {
            if (j == pairs.size() || (i < found.size() && found[i] < pairs[j])) {
                Pair p = found[i++];
                // Stays false until Dispatch gets to the Enter, as the pair may be gone by then.
                p.entered = false;
                next.push_back(p);
                push(p, EventKind::Enter);
            } else if (i == found.size() || pairs[j] < found[i]) {
                const Pair& p = pairs[j++];
                if (p.entered) push(p, EventKind::Exit);
            } else {
                // The old pair is copied, not the new one, because the old one knows whether its
                // Enter was delivered.
                next.push_back(pairs[j]);
                if (pairs[j].entered) push(pairs[j], EventKind::Stay);
                ++i;
                ++j;
            }
        }
        // Enters, then stays, then exits, each kind in pair order. Three passes into a reused
        // buffer: a stable sort would take a heap buffer at every step with contacts.
        ordered.clear();
        for (const EventKind kind : {EventKind::Enter, EventKind::Stay, EventKind::Exit}) {
            for (const PendingEvent& e : events) {
                if (e.kind == kind) ordered.push_back(e);
            }
        }
        events.swap(ordered);
        // Done before Dispatch, which looks up the pairs of this step. The ended ones are no
        // longer in the list and live on just as Exit events.
        pairs.swap(next);
    }

    // Takes the slots in either order. The binary search relies on `pairs` staying sorted, which
    // erasing a pair does not disturb.
    Pair* FindPair(int a, int b) {
        Pair key;
        key.a = std::min(a, b);
        key.b = std::max(a, b);
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
        if (it == pairs.end() || it->a != key.a || it->b != key.b) return nullptr;
        return &*it;
    }

    // If slot 4 is freed and reused, its generation has gone from 0 to 1, and an event recorded
    // with 0 no longer matches.
    bool Alive(int slot, std::uint32_t generation) {
        const ColliderEntry* e = ColliderAt(slot);
        return e && e->generation == generation;
    }

    // A component that does not implement the matching listener interface is passed over. Planar
    // contacts go to the planar interface alone, so implementing TriggerListener is not enough to
    // hear of them.
    static void Call(Component& component, Collider& other, EventKind kind, bool planar) {
        if (planar) {
            if (auto* l = dynamic_cast<PlanarTriggerListener*>(&component)) {
                if (kind == EventKind::Enter)
                    l->OnPlanarTriggerEnter(other);
                else if (kind == EventKind::Stay)
                    l->OnPlanarTriggerStay(other);
                else
                    l->OnPlanarTriggerExit(other);
            }
        } else if (auto* l = dynamic_cast<TriggerListener*>(&component)) {
            if (kind == EventKind::Enter)
                l->OnTriggerEnter(other);
            else if (kind == EventKind::Stay)
                l->OnTriggerStay(other);
            else
                l->OnTriggerExit(other);
        }
    }

    static void CallObject(GameObject& object, Collider& other, EventKind kind, bool planar,
                           bool relaysOnly) {
        // By index: a listener may add components while it runs.
        const auto& list = object.components();
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if (relaysOnly && !dynamic_cast<TriggerRelay*>(&c)) continue;
            Call(c, other, kind, planar);
        }
    }

    // The listeners of `self`'s side: its object, the object of the body it moves with, and the
    // relays above them.
    void Notify(int selfSlot, std::uint32_t selfGen, int otherSlot, std::uint32_t otherGen,
                EventKind kind, bool planar) {
        // Checked again before each further object below, because a listener just called may have
        // removed or disabled either collider, and the references would then no longer be good.
        if (!Alive(selfSlot, selfGen) || !Alive(otherSlot, otherGen)) return;
        Collider& self = *colliders[static_cast<std::size_t>(selfSlot)].collider;
        Collider& other = *colliders[static_cast<std::size_t>(otherSlot)].collider;
        GameObject& own = self.gameObject();
        CallObject(own, other, kind, planar, false);
        GameObject* bodyObject = nullptr;
        if (const BodyEntry* b = BodyAt(colliders[static_cast<std::size_t>(selfSlot)].body)) {
            bodyObject = &b->rb->gameObject();
            // When the collider sits on the body's own object, that object has been told already.
            if (bodyObject != &own && Alive(selfSlot, selfGen) && Alive(otherSlot, otherGen)) {
                CallObject(*bodyObject, other, kind, planar, false);
            }
        }
        for (Transform* t = own.transform().parent(); t; t = t->parent()) {
            if (!Alive(selfSlot, selfGen) || !Alive(otherSlot, otherGen)) return;
            // The body's object got the event above with its relays included; going on would tell
            // them twice.
            if (&t->gameObject() == bodyObject) continue;
            CallObject(t->gameObject(), other, kind, planar, true);
        }
    }

    void Dispatch() {
        dispatching = true;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].done) continue;
            // Set before the listeners run. If one of them removes a collider of this pair,
            // ExitAll then does not send the same Exit a second time.
            events[i].done = true;
            const PendingEvent ev = events[i];
            if (!Alive(ev.a, ev.genA) || !Alive(ev.b, ev.genB)) continue;
            if (ev.kind == EventKind::Enter) {
                // An earlier listener may have removed a collider and with it the pair. An Exit
                // needs no such lookup, since its pair left the list in DiffContacts.
                Pair* p = FindPair(ev.a, ev.b);
                if (!p || p->entered) continue;
                // Set before the callbacks, so that a collider removed inside its own Enter
                // callback still leads to an Exit for the other side.
                p->entered = true;
            } else if (ev.kind == EventKind::Stay) {
                const Pair* p = FindPair(ev.a, ev.b);
                if (!p || !p->entered) continue;
            }
            // Both sides hear of the contact, each with the other's collider as argument.
            Notify(ev.a, ev.genA, ev.b, ev.genB, ev.kind, ev.planar);
            Notify(ev.b, ev.genB, ev.a, ev.genA, ev.kind, ev.planar);
        }
        events.clear();
        dispatching = false;
    }

    // A collider leaves the world: every contact it had ends now, told to the other side.
    void ExitAll(int slot) {
        struct Ending {
            int other;
            std::uint32_t otherGen;
            bool planar;
        };
        // Collected first and sent afterwards, because a listener may remove further colliders and
        // change `pairs` while it is being walked.
        std::vector<Ending> endings;
        const std::uint32_t gen = colliders[static_cast<std::size_t>(slot)].generation;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->a == slot || it->b == slot) {
                const int other = it->a == slot ? it->b : it->a;
                if (it->entered) {
                    endings.push_back(
                        {other, colliders[static_cast<std::size_t>(other)].generation, it->planar});
                }
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        // Exits of this step still waiting have no entry in `pairs` any more. Dispatch would drop
        // them once the collider is gone, so they are sent from here and marked done.
        if (dispatching) {
            for (auto& ev : events) {
                if (ev.done || ev.kind != EventKind::Exit) continue;
                if ((ev.a == slot && ev.genA == gen) || (ev.b == slot && ev.genB == gen)) {
                    ev.done = true;
                    const bool aIsSelf = ev.a == slot;
                    endings.push_back(
                        {aIsSelf ? ev.b : ev.a, aIsSelf ? ev.genB : ev.genA, ev.planar});
                }
            }
        }
        // The leaving collider must still be live here, as Notify drops events with a dead side.
        // RemoveCollider therefore calls this before it clears the entry.
        for (const Ending& e : endings)
            Notify(e.other, e.otherGen, slot, gen, EventKind::Exit, e.planar);
    }

    // A closest-hit ray that filters twice: by object before the shape test, and by collider at
    // the hit, because a body may have parts on several layers.
    struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
        Impl* impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        int slot = -1;
        RayCallback(const btVector3& from, const btVector3& to, Impl* w, std::uint32_t m,
                    QueryTriggers t)
            : ClosestRayResultCallback(from, to), impl(w), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                       mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound Bullet puts the child's index here; ColliderOf turns it into a slot.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int s = impl->ColliderOf(r.m_collisionObject, index);
            if (s < 0 ||
                !impl->Accepts(impl->colliders[static_cast<std::size_t>(s)], mask, triggers)) {
                // Returning the fraction unchanged leaves the ray as long as it was, so a collider
                // behind the rejected part can still be hit.
                return m_closestHitFraction;  // a part of a body on another layer: look further
            }
            // Bullet reports hits no farther than the closest so far, so the slot written last
            // belongs to the hit that the base class keeps.
            slot = s;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };

    // --- Queries ------------------------------------------------------------------------------

    bool Accepts(const ColliderEntry& e, std::uint32_t mask, QueryTriggers triggers) const {
        // Planar colliders exist for planar trigger events alone; their tall columns would block
        // rays and overlaps at nearly any height.
        if (e.planar) return false;
        if (e.trigger && triggers == QueryTriggers::Ignore) return false;
        return (mask >> e.layer) & 1u;
    }

    // A coarse test per object. For a body it passes when one of its layers is in the mask, and
    // the callers then apply Accepts to the collider itself.
    bool ObjectMayPass(const btCollisionObject* o, std::uint32_t mask, QueryTriggers triggers) {
        if (o->getUserIndex() == kKindBody) {
            return bodies[static_cast<std::size_t>(o->getUserIndex2())].layerBits & mask;
        }
        if (o->getUserIndex() == kKindCollider) {
            return Accepts(colliders[static_cast<std::size_t>(o->getUserIndex2())], mask, triggers);
        }
        return false;
    }

    // The world pose of a collider's shape.
    btTransform WorldPose(const ColliderEntry& e) {
        // The local pose is the identity when the body uses the shape directly, so this holds with
        // and without a compound.
        if (e.inCompound) {
            return bodies[static_cast<std::size_t>(e.body)].body->getWorldTransform() * e.local;
        }
        return e.object->getWorldTransform();
    }

    struct TriangleProbe final : btTriangleCallback {
        btVector3 center;
        float radius2 = 0;
        bool hit = false;
        void processTriangle(btVector3* t, int, int) override {
            // Bullet goes on passing triangles after a hit, so the rest are skipped here.
            if (hit) return;
            hit = ClosestOnTriangle(center, t[0], t[1], t[2]).distance2(center) <= radius2;
        }
        static btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a,
                                           const btVector3& b, const btVector3& c) {
            // Ericson, Real-Time Collision Detection 5.1.5.
            const btVector3 ab = b - a, ac = c - a, ap = p - a;
            const float d1 = ab.dot(ap), d2 = ac.dot(ap);
            // Tests the corners first, then the edges, then the inside. With a (0,0,0), b (1,0,0),
            // c (0,1,0) and p (2,0,0), d3 is 1 and d4 is 0, so the answer is b.
            if (d1 <= 0 && d2 <= 0) return a;
            const btVector3 bp = p - b;
            const float d3 = ab.dot(bp), d4 = ac.dot(bp);
            if (d3 >= 0 && d4 <= d3) return b;
            const float vc = d1 * d4 - d3 * d2;
            // In the same triangle p (0.5,-1,0) gives vc = -1, d1 = 0.5 and d3 = -0.5, so the
            // result lies halfway along ab at (0.5,0,0).
            if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
            const btVector3 cp = p - c;
            const float d5 = ab.dot(cp), d6 = ac.dot(cp);
            if (d6 >= 0 && d5 <= d6) return c;
            const float vb = d5 * d2 - d1 * d6;
            if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
            const float va = d3 * d6 - d5 * d4;
            if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
                return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
            }
            // Here p lies over the inside. For p (0.25,0.25,3) va is 0.5 and vb and vc are 0.25
            // each, which gives (0.25,0.25,0).
            const float denom = 1.0f / (va + vb + vc);
            return a + ab * (vb * denom) + ac * (vc * denom);
        }
    };

    bool SphereTouches(const ColliderEntry& e, const btVector3& center, float radius) {
        const btTransform pose = WorldPose(e);
        // The centre is moved into the shape's own frame, where the box is aligned to the axes and
        // the capsule lies along one of them. The scale is already in the sizes.
        const btVector3 local = pose.invXform(center);
        switch (e.kind) {
            case ColliderShape::Kind::Box: {
                btVector3 q = local;
                // Clamping gives the box's closest point. Half extents of 1 and a centre at
                // (3,0,0) give (1,0,0) at distance 2, so radius 2 just touches; a centre inside
                // has distance 0.
                q.setMax(-e.halfExtents);
                q.setMin(e.halfExtents);
                return q.distance2(local) <= radius * radius;
            }
            case ColliderShape::Kind::Sphere:
                return local.length2() <= (radius + e.radius) * (radius + e.radius);
            case ColliderShape::Kind::Capsule: {
                btVector3 q(0, 0, 0);
                // The closest point on the capsule's middle line. With half segment 0.5 and radius
                // 0.5, a centre 1.2 up the axis is 0.7 from the line, so a query radius of 0.25
                // touches.
                q[e.axis] = std::clamp(local[e.axis], -e.halfSegment, e.halfSegment);
                return q.distance2(local) <= (radius + e.radius) * (radius + e.radius);
            }
            case ColliderShape::Kind::Mesh: {
                TriangleProbe probe;
                probe.center = local;
                probe.radius2 = radius * radius;
                const btVector3 r(radius, radius, radius);
                // The cast holds because BuildShape leaves the Mesh kind just for the triangle
                // shape; hulls and planar meshes are marked as boxes. The bounds around the sphere
                // limit which triangles are tested.
                static_cast<btBvhTriangleMeshShape*>(e.shape.get())
                    ->processAllTriangles(&probe, local - r, local + r);
                return probe.hit;
            }
        }
        return false;
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered forget this world, so they never call into it again.
    for (auto& e : impl_->colliders) {
        if (e.live) e.collider->worldHandle = -1;
    }
    for (auto& b : impl_->bodies) {
        if (b.live) b.rb->worldHandle = -1;
    }
}

void PhysicsWorld::Attach(Engine& engine) {
    // The callback captures `this`, so the world has to stay at one address while it is attached.
    stepping_ = ScopedSubscription<float>(engine.physicsStep, [this](float dt) { Step(dt); });
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    w.Flush();
    w.FollowTransforms();
    // The engine's drag, before the step and before forces act.
    for (auto& b : w.bodies) {
        if (!b.live || !b.inWorld || b.rb->isKinematic()) continue;
        // Drag 2 at a step of 0.02 leaves 1 / 1.04, about 0.96 of the speed. This form slows a
        // body but cannot turn it round however large the drag is, and a negative drag counts as
        // none.
        const float linear = 1.0f / (1.0f + std::max(0.0f, b.rb->drag()) * dt);
        const float angular = 1.0f / (1.0f + std::max(0.0f, b.rb->angularDrag()) * dt);
        b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
        b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
    }
    // With 0 substeps Bullet makes one step of exactly dt and does not split or save up time.
    w.world.stepSimulation(dt, 0);
    ++w.steps;
    // Comes before the listeners are called, so they see the Transforms of the step that caused
    // the contact.
    w.WriteBack();
    w.CollectContacts();
    w.DiffContacts();
    w.Dispatch();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->gravity);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Warning("Physics: a non-finite gravity was ignored");
        return;
    }
    impl_->gravity = ToBt(g);
    impl_->world.setGravity(impl_->gravity);
    // Bodies are flagged to ignore the world's gravity, so the new value is given to each of them.
    // Those not built yet get it in BuildBody.
    for (auto& b : impl_->bodies) {
        if (b.live && b.body) impl_->ApplyBodySettings(b);
    }
}

void PhysicsWorld::SetMeshSource(MeshSource source) {
    // Takes effect for later builds; mesh colliders already built keep their shapes until
    // something queues them.
    impl_->meshSource = std::move(source);
}

bool PhysicsWorld::MeshTriangles(std::string_view name, std::vector<Vector3>& positions,
                                 std::vector<std::uint32_t>& indices) const {
    return impl_->meshSource && impl_->meshSource(name, positions, indices);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, const LayerMask& mask, QueryTriggers triggers) {
    Impl& w = *impl_;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) {
        return false;
    }
    const float length = glm::length(direction);
    // A zero direction cannot be normalized and hits nothing.
    if (!(length > 1e-8f)) return false;
    const float distance = std::min(maxDistance, kMaxRay);
    // Builds what is queued, but does not look for moved Transforms: an object moved by its
    // Transform alone is found at its old place until the next step.
    w.Flush();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * distance);
    Impl::RayCallback cb(from, to, &w, mask.value(), triggers);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit() || cb.slot < 0) return false;
    hit.collider = w.colliders[static_cast<std::size_t>(cb.slot)].collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // The fraction runs along the shortened ray: 0.25 of a distance of 20 is 5.
    hit.distance = cb.m_closestHitFraction * distance;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                const LayerMask& mask, QueryTriggers triggers) {
    Impl& w = *impl_;
    // A radius of 0 is allowed and tests a point.
    if (results.empty() || !Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    w.Flush();
    const std::uint32_t bits = mask.value();
    const btVector3 c = ToBt(center);
    const btVector3 r(radius, radius, radius);
    const btVector3 lo = c - r, hi = c + r;
    int count = 0;
    // Walk the world's objects in their order (the order is part of the result).
    const auto& objects = w.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size() && static_cast<std::size_t>(count) < results.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy || !w.ObjectMayPass(o, bits, triggers)) continue;
        // The bounds kept by the broadphase rule out distant objects before the exact test.
        if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        const auto test = [&](int slot) {
            const auto& e = w.colliders[static_cast<std::size_t>(slot)];
            // The room in the buffer is checked again here, because one body may bring several
            // colliders.
            if (static_cast<std::size_t>(count) >= results.size() ||
                !w.Accepts(e, bits, triggers)) {
                return;
            }
            if (w.SphereTouches(e, c, radius))
                results[static_cast<std::size_t>(count++)] = e.collider;
        };
        if (o->getUserIndex() == kKindBody) {
            for (int s : w.bodies[static_cast<std::size_t>(o->getUserIndex2())].solids) test(s);
        } else {
            test(o->getUserIndex2());
        }
    }
    return count;
}

int PhysicsWorld::BodyCount() const {
    return impl_->liveBodies;
}
int PhysicsWorld::ColliderCount() const {
    return impl_->liveColliders;
}
int PhysicsWorld::TriggerPairCount() const {
    return static_cast<int>(impl_->pairs.size());
}
std::uint64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

// --- Components -------------------------------------------------------------------------------

int PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& w = *impl_;
    const int slot = Impl::Allocate(w.freeBodies, w.bodies);
    auto& b = w.bodies[static_cast<std::size_t>(slot)];
    b.rb = &rb;
    b.live = true;
    b.dirty = false;
    b.warned = false;
    b.empty = std::make_unique<btEmptyShape>();
    ++w.liveBodies;
    rb.worldHandle = slot;
    w.MarkBody(slot);
    // Colliders at and below it may now belong to it.
    for (auto& e : w.colliders) {
        // A collider's body is found when it is built, so those below the new body are queued to
        // search again; some may leave a body further up for this one.
        if (e.live && e.collider->transform().IsChildOf(rb.transform())) {
            w.MarkCollider(static_cast<int>(&e - w.colliders.data()));
        }
    }
    return slot;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& w = *impl_;
    auto* b = w.BodyOf(rb);
    if (!b) return;
    const int slot = rb.worldHandle;
    if (b->body) {
        // Kept in the component so that the body goes on at the same speed when it is added again;
        // BuildBody starts from these values.
        rb.pendingVelocity = FromBt(b->body->getLinearVelocity());
        rb.pendingAngularVelocity = FromBt(b->body->getAngularVelocity());
    }
    if (b->inWorld) w.world.removeRigidBody(b->body.get());
    b->inWorld = false;
    b->live = false;
    ++b->generation;
    // Its colliders find their place again (another body above, or static).
    for (std::size_t i = 0; i < w.colliders.size(); ++i) {
        auto& e = w.colliders[i];
        if (e.live && e.body == slot) {
            // Cleared here because the freed slot may go to another body before the next Flush,
            // and DropColliderObject would then take that one's shape apart.
            e.inCompound = false;  // the compound goes with the body
            w.MarkCollider(static_cast<int>(i));
        }
    }
    b->body.reset();
    b->compound.reset();
    b->empty.reset();
    b->solids.clear();
    b->rb = nullptr;
    w.freeBodies.push_back(slot);
    --w.liveBodies;
    rb.worldHandle = -1;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (impl_->BodyOf(rb)) {
        // Mass, constraints and kind are read again by the build this queues. The body is out of
        // the world until then.
        impl_->ReleaseBodyShape(rb.worldHandle);
        // A dynamic mesh collider needs its hull: colliders depend on the body's kind.
        for (std::size_t i = 0; i < impl_->colliders.size(); ++i) {
            const auto& e = impl_->colliders[i];
            if (e.live && e.body == rb.worldHandle) impl_->MarkCollider(static_cast<int>(i));
        }
    }
}

int PhysicsWorld::AddCollider(Collider& collider) {
    Impl& w = *impl_;
    const int slot = Impl::Allocate(w.freeColliders, w.colliders);
    auto& e = w.colliders[static_cast<std::size_t>(slot)];
    e.collider = &collider;
    e.live = true;
    e.dirty = false;
    e.inCompound = false;
    e.inWorld = false;
    e.warned = false;
    e.body = -1;
    ++w.liveColliders;
    collider.worldHandle = slot;
    // The layer is checked now, so a bad name fails where the collider is enabled.
    try {
        e.layer = collider.layer();
    } catch (...) {
        // Undoes the registration before passing the error on, so the collider holds no handle and
        // the slot can be used again.
        e.live = false;
        w.freeColliders.push_back(slot);
        --w.liveColliders;
        collider.worldHandle = -1;
        throw;
    }
    // Just queued: the shape is made by the next Flush, so an unknown mesh is reported then and
    // not here.
    w.MarkCollider(slot);
    return slot;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Impl& w = *impl_;
    auto* e = w.ColliderAt(collider.worldHandle);
    if (!e || e->collider != &collider) return;
    const int slot = collider.worldHandle;
    // While the entry is still live, because the listeners on the other side are handed this
    // collider in their Exit call.
    w.ExitAll(slot);
    e = w.ColliderAt(slot);  // a listener may have changed the lists
    if (!e) return;
    w.DropColliderObject(*e);
    e->live = false;
    e->collider = nullptr;
    // Makes events recorded for this collider fail the Alive check, also after the slot has been
    // reused.
    ++e->generation;
    w.freeColliders.push_back(slot);
    --w.liveColliders;
    collider.worldHandle = -1;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    auto* e = impl_->ColliderAt(collider.worldHandle);
    if (e && e->collider == &collider) impl_->MarkCollider(collider.worldHandle);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    const auto* b = impl_->BodyOf(rb);
    // Before the first build, and for a body not in this world, the velocity stored in the
    // component is the answer.
    if (!b || !b->body) return rb.pendingVelocity;
    return FromBt(b->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const Vector3& v) {
    // Makes the Bullet body exist, so a velocity set right after the component was added is not
    // lost. The queued build would otherwise still be open.
    impl_->Flush();
    auto* b = impl_->BodyOf(rb);
    if (!b || !b->body || rb.isKinematic()) return;
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    b->body->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    const auto* b = impl_->BodyOf(rb);
    if (!b || !b->body) return rb.pendingAngularVelocity;
    return FromBt(b->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, const Vector3& w) {
    impl_->Flush();
    auto* b = impl_->BodyOf(rb);
    if (!b || !b->body || rb.isKinematic()) return;
    b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
}

// For mass 2, f = 10 and a step of 0.02, the speed gained is 0.1 for Force, 0.2 for Acceleration,
// 5 for Impulse and 10 for VelocityChange. The first two act during the next step, the others at
// once.
void PhysicsWorld::AddForce(Rigidbody& rb, const Vector3& force, ForceMode mode) {
    impl_->Flush();
    auto* b = impl_->BodyOf(rb);
    if (!b || !b->body || rb.isKinematic()) return;
    btRigidBody& body = *b->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * rb.mass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the frozen axes, so the factor is applied by hand;
            // Bullet's force and impulse calls do it themselves.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void PhysicsWorld::Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
    Impl& w = *impl_;
    w.Flush();
    auto* b = w.BodyOf(rb);
    // The Transform moves even when the body is not in this world.
    rb.transform().SetPositionAndRotation(position, rotation);
    if (!b || !b->body) return;
    // Read back so that the stored pose equals what FollowTransforms will read. The velocity is
    // kept through the move.
    const Vector3 p = rb.transform().position();
    const Quaternion q = rb.transform().rotation();
    const btTransform pose(ToBt(q), ToBt(p));
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    // Lets queries find the body at its new place before the next step.
    if (b->inWorld) w.world.updateSingleAabb(b->body.get());
    b->pos = p;
    b->rot = q;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    // A collider just added, or one whose body changed, has its body looked up by the queued
    // build, so that has to run first.
    impl_->Flush();
    auto* e = impl_->ColliderAt(collider.worldHandle);
    if (!e || e->collider != &collider) return nullptr;
    const auto* b = impl_->BodyAt(e->body);
    return b ? b->rb : nullptr;
}

}  // namespace engine
