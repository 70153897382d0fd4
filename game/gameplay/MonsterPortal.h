// The boss monster's portal: it opens in boss levels, the ball rises out of it and the boss
// climbs out, then it closes. It stands where the monster stands, on the ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/toolkit/CoreExtentions.h"

namespace engine {
class Animator;
}
class AudioEventEmitter;
class Monster;

class MonsterPortal : public engine::Component {
public:
    static constexpr const char* AnimationBegin = "animationBegin";  // trigger
    static constexpr const char* IsOpen = "IsOpen";                  // bool

    engine::Ref<AudioEventEmitter> audioEvent;
    engine::Ref<engine::Animator> anim;
    engine::Ref<Monster> monster;
    float delayToStartPortal = -1;  // negative: the tunable of the same name

    // The level's portal (the last one enabled), or null.
    static MonsterPortal* Current() { return current_->Get(); }

    void OpenPortal();
    void ClosePortal();
    // After delayToStartPortal seconds of game time, PlayAnimation.
    void StartAnimating();
    void PlayAnimation();
    [[nodiscard]] bool IsOpenNow() const { return open_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    RoutineSlot routineDelay_;
    bool open_ = false;
    static inline engine::Static<engine::Ref<MonsterPortal>> current_{};
};
