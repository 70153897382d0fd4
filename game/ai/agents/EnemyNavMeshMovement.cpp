/*
 * Drives a navigation agent with countdowns that FixedUpdate advances. OnEnable clears the run
 * state and subscribes to the gameplay event, Initialize starts a random delay, and StartAfter
 * then sets playing_, which opens the steering part of FixedUpdate. Wandering and fleeing write
 * the same agent destination, so the last write in a step wins. Awake has to run before play
 * starts, because both timer resets use the curve sampler it creates.
 */
#include "game/ai/agents/EnemyNavMeshMovement.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/agents/GameplayEntry.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/appearance/CharacterAnimatorController.h"

using engine::Vector3;

namespace {

constexpr int kWalkableArea = 1;

float LengthSquared(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Null while the manager is not initialized. Callers then use their own fallbacks: speed 4,
// acceleration 20 and angular speed 280.
const GeneralGameplayManager* Tunables() {
    return GeneralGameplayManager::IsInitialized() ? &GeneralGameplayManager::Instance() : nullptr;
}

// A uniform random point inside the unit ball.
Vector3 InsideUnitSphere() {
    // Draws from the enclosing cube and rejects points outside the ball, which keeps the
    // distribution uniform. (0.9, 0.9, 0) has squared length 1.62 and is drawn again; (0.5, 0.5,
    // 0.5) has 0.75 and is returned. The ball fills about 52% of the cube, so two draws are
    // typical.
    while (true) {
        const Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                        engine::Random::Range(-1.0f, 1.0f));
        if (LengthSquared(p) <= 1) return p;
    }
}

}  // namespace

void EnemyNavMeshMovement::Fields(engine::FieldVisitor& v) {
    v.Field("navMeshAgent", navMeshAgent);
    v.Field("walkRadius", walkRadius);
    v.Field("evadeRadius", evadeRadius);
    v.Field("changeDirectionTimerMinMax", changeDirectionTimerMinMax);
    v.Field("destinationReachedThreshold", destinationReachedThreshold);
    v.Field("timerDistributionCurve", timerDistributionCurve);
    v.Field("speedTrail", speedTrail);
    v.Field("evadeTimerMinMax", evadeTimerMinMax);
    v.Field("delayToStartMoving", delayToStartMoving);
    v.Field("evadingDistance", evadingDistance);
    v.Field("tutorialEvadingDistance", tutorialEvadingDistance);
    v.Field("useBehaviourTree", useBehaviourTree);
}

void EnemyNavMeshMovement::Awake() {
    if (!navMeshAgent) navMeshAgent = GetComponent<engine::NavMeshAgent>();
    animatorController_ = gameObject().GetComponentInChildren<CharacterAnimatorController>(true);
    curveSampler_ = std::make_unique<AnimationCurveSampler>(timerDistributionCurve, 100);
    // The distance is squared once so that each step can compare without a square root: 5 becomes
    // 25, the tutorial's 2 becomes 4. Changing either field after Awake has no effect on the
    // check.
    const float distance =
        GameplayEvents::IsTutorialLevel() ? tutorialEvadingDistance : evadingDistance;
    evadingDistanceSqr_ = distance * distance;
}

float EnemyNavMeshMovement::EnemiesSpeed() const {
    const GeneralGameplayManager* t = Tunables();
    return t ? t->enemiesSpeed : 4;
}

void EnemyNavMeshMovement::OnEnable() {
    playing_ = false;
    starting_ = false;
    changeDirectionCountdown_ = {};
    evadeCountdown_ = {};
    speedPowerUpTimer_ = {};
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(false);
    monster_ = static_cast<engine::Component*>(Monster::Instance());
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        const GeneralGameplayManager* t = Tunables();
        // Also drops the extra speed of a power-up that was cut short by disabling, since its
        // timer was cleared above.
        agent->SetSpeed(EnemiesSpeed());
        agent->SetAcceleration(t ? t->enemyCharacterAcceleration : 20);
        agent->SetAngularSpeed(t ? t->enemyCharacterAngularSpeed : 280);
    }
    // Subscribing comes before the check for a state already entered. If both paths call
    // Initialize, its guard ignores the second call.
    gameplayEntered_ = {GameplayEntry::PostEnter(), [this] { Initialize(); }};
    // Enabled after the gameplay state was entered (the spawner's enemies start a frame after
    // the level): that entry has already been announced, so start from here.
    if (GameplayEntry::Entered()) Initialize();
}

void EnemyNavMeshMovement::OnDisable() {
    // starting_ must be cleared here too: a delay interrupted by disabling does not get to clear
    // it, and Initialize returns early while it is set.
    gameplayEntered_.Reset();
    playing_ = false;
    starting_ = false;
}

void EnemyNavMeshMovement::EnabledAgent() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(true);
}

void EnemyNavMeshMovement::DisableAgent() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(false);
}

void EnemyNavMeshMovement::Initialize() {
    if (starting_ || playing_) return;
    starting_ = true;
    // A routine of this component: it never runs once the character is disabled or gone.
    StartCoroutine(StartAfter(engine::Random::Range(delayToStartMoving.x, delayToStartMoving.y)));
}

engine::Routine EnemyNavMeshMovement::StartAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    starting_ = false;
    playing_ = true;
    // Armed with or without a behaviour tree, but FixedUpdate advances it only without one.
    ResetEvadeTimer();
    // The agent's first destination is where it stands: play starts with a wandering point.
    if (!useBehaviourTree) SetNextRandomPosition();
}

void EnemyNavMeshMovement::FixedUpdate() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent) {
        // The animator's movement: the agent's speed now as a share of its configured speed.
        const float configured = agent->speed();
        const float speed = std::sqrt(LengthSquared(agent->velocity()));
        moveAnimation_ = configured > 0 ? speed / configured : 0.0f;
        if (CharacterAnimatorController* anim = animatorController_.Get()) {
            anim->CharacterAnimationMove(moveAnimation_);
        }
    }
    const float step = engine::Time::fixedDeltaTime();
    // The power-up is a duration: it runs out whoever steers the character.
    if (playing_ && speedPowerUpTimer_.Tick(step)) StopSpeedPowerUp();
    if (!playing_ || useBehaviourTree || !agent) return;
    // The three checks below are independent and may all act in one step. Fleeing comes last, so
    // its destination replaces a wandering point chosen just before.
    if (changeDirectionCountdown_.Tick(step)) SetNextRandomPosition();
    const Vector3 here = transform().position();
    if (LengthSquared(here - agent->destination()) <
        destinationReachedThreshold * destinationReachedThreshold) {
        SetNextRandomPosition();
    }
    if (engine::Component* m = monster_.Get()) {
        // Leaving the range pauses the flee countdown without resetting it: with 0.6 of 1 second
        // counted, the character flees after 0.4 seconds more near the monster.
        if (LengthSquared(m->transform().position() - here) < evadingDistanceSqr_) {
            if (evadeCountdown_.Tick(step)) SetEvadePosition();
        }
    }
}

void EnemyNavMeshMovement::SetNextRandomPosition() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent) {
        const Vector3 wish = transform().position() + InsideUnitSphere() * walkRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(wish, hit, walkRadius, kWalkableArea)) {
            agent->SetDestination(hit.position);
        }
    }
    // Runs even when no point was found. Tick stops a completed timer, so without a new count the
    // timed change of direction would not come round again.
    ResetChangeDirectionTimer();
}

void EnemyNavMeshMovement::ResetChangeDirectionTimer() {
    changeDirectionCountdown_.Set(curveSampler_->SampleBetween(changeDirectionTimerMinMax));
}

void EnemyNavMeshMovement::ResetEvadeTimer() {
    evadeCountdown_.Set(curveSampler_->SampleBetween(evadeTimerMinMax));
}

void EnemyNavMeshMovement::SetEvadePosition() {
    // The monster is seen through its component base only: whether it is out of its house is
    // told by its object being active in the level.
    engine::Component* m = static_cast<engine::Component*>(Monster::Instance());
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (m && agent && m->gameObject().activeInHierarchy()) {
        const Vector3 away = transform().position() - m->transform().position();
        // A monster standing exactly on the character gives no direction to flee in.
        if (engine::HasDirection(away)) {
            // Scales the direction to length 1 so evadeRadius alone sets the distance. With the
            // monster at the origin, the character at (3, 0, 4) and a radius of 10, d is (0.6, 0,
            // 0.8) and the wished point is (9, 0, 12).
            const Vector3 d = away / std::sqrt(LengthSquared(away));
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(transform().position() + d * evadeRadius, hit,
                                                evadeRadius, kWalkableArea)) {
                agent->SetDestination(hit.position);
            }
            // Gives the flee point a full wandering interval before the timer can replace it.
            ResetChangeDirectionTimer();
        }
    }
    // Reached on every path, also when the monster is missing or inactive. The timer stopped when
    // it completed, and without a new count the character would not flee again.
    ResetEvadeTimer();
}

// Adds to the base speed, not the current one, so a second power-up replaces the first: with base
// 4, extras of 2 and then 3 give 6 and then 7. The duration also starts over.
void EnemyNavMeshMovement::UsePowerUp(float extraSpeed, float duration) {
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(true);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get())
        agent->SetSpeed(EnemiesSpeed() + extraSpeed);
    speedPowerUpTimer_.Set(duration);
}

void EnemyNavMeshMovement::StopSpeedPowerUp() {
    // Needed when this is called before the time is up; after a completed Tick the flag is already
    // false.
    speedPowerUpTimer_.running = false;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetSpeed(EnemiesSpeed());
    if (engine::GameObject* trail = speedTrail.Get()) trail->SetActive(false);
}
