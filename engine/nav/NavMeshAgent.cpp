/*
 * Connects an agent component to the navigation world, which holds the path and motion state.
 * OnEnable registers the agent and OnDisable removes it; in between, commands and state reads are
 * forwarded to the world. Outside that span they do nothing or return a neutral value, which is
 * why the calls test both worldHandle and world_. Tuning values live in the component and can be
 * set at any time.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Tests finiteness as well as sign, because infinity would pass v >= 0.
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
}  // namespace

// Covers an agent destroyed while still registered. After OnDisable world_ is null, so it is not
// removed twice.
NavMeshAgent::~NavMeshAgent() {
    if (worldHandle >= 0 && world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    world_ = &NavMesh::World();
    world_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (worldHandle >= 0 && world_) world_->RemoveAgent(*this);
    world_ = nullptr;
}

// Pushes tuning changes to a registered agent. While unregistered it does nothing and the new
// value just stays in its member.
void NavMeshAgent::Changed() {
    if (worldHandle >= 0 && world_) world_->AgentChanged(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) {
        Log::Warning("NavMeshAgent on " + gameObject().GetPath() +
                     ": a non-finite destination was ignored");
        return false;
    }
    // Stored before the world answers, so destination() returns this target even when the call
    // returns false.
    destination_ = target;
    return worldHandle >= 0 && world_ && world_->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (worldHandle >= 0 && world_) world_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return worldHandle >= 0 && world_ && world_->Warp(*this, position);
}

bool NavMeshAgent::pathPending() const {
    return worldHandle >= 0 && world_ && world_->State(*this).pathPending;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return worldHandle >= 0 && world_ ? world_->State(*this).status : NavPathStatus::Invalid;
}

bool NavMeshAgent::hasPath() const {
    return worldHandle >= 0 && world_ && world_->State(*this).hasPath;
}

float NavMeshAgent::remainingDistance() const {
    // An unregistered agent also reads 0, so 0 alone doesn't prove arrival; check pathStatus()
    // too, which is Invalid in that case.
    return worldHandle >= 0 && world_ ? world_->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
    return worldHandle >= 0 && world_ && world_->State(*this).onMesh;
}

Vector3 NavMeshAgent::velocity() const {
    return worldHandle >= 0 && world_ ? world_->State(*this).velocity : Vector3(0.0f);
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
    if (!Finite(v)) return;
    if (worldHandle >= 0 && world_) world_->SetVelocity(*this, v);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return worldHandle >= 0 && world_ ? world_->State(*this).desiredVelocity : Vector3(0.0f);
}

void NavMeshAgent::SetSpeed(float v) {
    // A refused value keeps the old speed. Zero is accepted.
    if (!NonNegative(v)) return;
    speed_ = v;
    Changed();
}

void NavMeshAgent::SetAcceleration(float v) {
    if (!NonNegative(v)) return;
    acceleration_ = v;
    Changed();
}

void NavMeshAgent::SetAngularSpeed(float v) {
    if (!NonNegative(v)) return;
    // Only stored, without Changed(), as is the stopping distance: the world is not notified of
    // either.
    angularSpeed_ = v;
}

void NavMeshAgent::SetStoppingDistance(float v) {
    if (!NonNegative(v)) return;
    stoppingDistance_ = v;
}

void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    Changed();
}

void NavMeshAgent::SetRadius(float r) {
    // Unlike the speeds, a radius of 0 is refused. Writing !(r > 0) rejects NaN as well, since
    // comparisons with NaN are false.
    if (!(r > 0) || !std::isfinite(r)) return;
    radius_ = r;
    Changed();
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    // Only the tuning values are visited; destination, handle and world pointer are runtime state
    // and stay out.
    v.Field("speed", speed_);
    v.Field("acceleration", acceleration_);
    v.Field("angularSpeed", angularSpeed_);
    v.Field("stoppingDistance", stoppingDistance_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("updateRotation", updateRotation_);
    v.Field("avoidance", avoidance_);
    v.Field("areaMask", areaMask_);
}

}  // namespace engine
