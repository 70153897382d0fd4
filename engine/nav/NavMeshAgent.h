// A character that walks the navigation mesh as one agent of the crowd. Enabling it adds the
// crowd agent where its Transform stands; disabling removes it. The crowd moves it once per
// fixed step and writes its position (and, with updateRotation, a turn toward its velocity at
// angularSpeed) to the Transform; setting the Transform from code warps it there.
//
// Path state as the game reads it: pathPending while the crowd is still planning; pathStatus
// Invalid when the destination has no mesh near it (or there is no mesh); remainingDistance
// along the path (0 with no destination, infinite while pending or invalid). The agent stops
// once it is within stoppingDistance of its destination (braking at its acceleration).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshHit.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    // False (and pathStatus Invalid) when no mesh point lies near `target`.
    bool SetDestination(const Vector3& target);
    [[nodiscard]] Vector3 destination() const { return destination_; }
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    // Moves the agent onto the mesh point nearest `position` at once, path dropped. False when
    // there is no mesh near it (the agent stays).
    bool Warp(const Vector3& position);

    [[nodiscard]] bool pathPending() const;
    [[nodiscard]] NavPathStatus pathStatus() const;
    [[nodiscard]] bool isPathInvalid() const { return pathStatus() == NavPathStatus::Invalid; }
    [[nodiscard]] bool hasPath() const;
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] bool isOnNavMesh() const;
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    [[nodiscard]] Vector3 desiredVelocity() const;

    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond);
    [[nodiscard]] float acceleration() const { return acceleration_; }
    void SetAcceleration(float unitsPerSecond2);
    [[nodiscard]] float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    [[nodiscard]] float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    [[nodiscard]] bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    [[nodiscard]] int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    [[nodiscard]] bool avoidance() const { return avoidance_; }

    void Fields(FieldVisitor& visitor) override;

    // Engine side.
    int worldHandle = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void Changed();

    float speed_ = 3.5f;           // units per second
    float acceleration_ = 8.0f;    // units per second squared
    float angularSpeed_ = 120.0f;  // degrees per second
    float stoppingDistance_ = 0;   // units
    float radius_ = 0.5f;          // units
    float height_ = 2.0f;          // units
    bool updateRotation_ = true;
    bool avoidance_ = true;  // steer around other agents
    int areaMask_ = kNavAllAreas;
    Vector3 destination_{0.0f};
    NavigationWorld* world_ = nullptr;
};

}  // namespace engine
