// Per-frame, per-physics-step and late-frame events for objects that are not scene components
// (above all the game states), and a host for routines that must survive scene loads. Created
// on first use: reading any of the three events creates the "Global Update" object first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"

class GlobalUpdate : public engine::Component {
public:
    static engine::Event<>& OnUpdateEvent();
    static engine::Event<>& OnFixedUpdateEvent();
    static engine::Event<>& OnLateUpdateEvent();

    // Runs `routine` on the persistent global object.
    static engine::RoutineHandle _StartCoroutine(engine::Routine routine);

    // Runs once; later calls return at once.
    static void Initialize();
    [[nodiscard]] static bool initialized() { return *initialized_; }
    [[nodiscard]] static GlobalUpdate* instance() { return *instance_; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Static<bool> initialized_{false};
    static inline engine::Static<GlobalUpdate*> instance_{nullptr};
    static inline engine::Static<engine::Event<>> onUpdate_{};
    static inline engine::Static<engine::Event<>> onFixedUpdate_{};
    static inline engine::Static<engine::Event<>> onLateUpdate_{};
};
