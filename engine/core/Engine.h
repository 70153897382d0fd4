// The engine: owns every GameObject and scene, the routine scheduler and the clock, and runs
// frames in the documented order (see Component.h). One Engine is current at a time; tearing it
// down destroys every object (hooks included) and resets every Static<T> of the program.
//
// [SECTION] Frame order of Step():
//   1. input and clock; 2. scene operations (loads, activations, unloads);
//   3. Start of components enabled since the last frame; 4. fixed steps: FixedUpdate, then the
//   physics-step event; 5. Update; 6. routines; 7. LateUpdate; 8. end-of-frame routines;
//   9. the render event; 10. deferred destroys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RunConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceSlots.h"
#include "engine/core/SlotList.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Component;
void DontDestroyOnLoad(GameObject&);

enum class StartupPhase { BeforeFirstScene, AfterFirstScene };

class Engine {
public:
    Engine();
    // An engine for one run of the program: it keeps `config` for the game to read and seeds the
    // random source from it.
    explicit Engine(RunConfig config);
    // The same, then `makeServices` puts the run's services into services() (the app hands
    // engine::EngineServices::Make), so they exist for the engine's whole life.
    Engine(RunConfig config, const std::function<void(Engine&)>& makeServices);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent();

    // Start-up: runs the BeforeFirstScene hooks, loads and activates `firstScenePath`, then runs
    // the AfterFirstScene hooks, each list in registration order.
    void AddStartupHook(StartupPhase phase, std::function<void()> hook);
    void Boot(const std::string& firstScenePath);

    // Runs one frame of `realSeconds` (clamped by maximumDeltaTime; scaled by timeScale).
    void Step(float realSeconds);
    void StepFrames(int frames, float realSeconds);

    // The run's settings (data folder, content root, seed, ...). Tests set what they need on
    // the engine they made.
    [[nodiscard]] const RunConfig& config() const { return config_; }
    [[nodiscard]] RunConfig& config() { return config_; }

    // The run's services by type (physics, navigation, audio, analytics log, ...), owned by the
    // engine and ended, newest first, after its objects and before the statics reset.
    [[nodiscard]] ServiceSlots& services() { return services_; }

    [[nodiscard]] TimeState& time() { return time_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }

    // Raised once per fixed step, after FixedUpdate, with the step length (the physics module).
    Event<float> physicsStep;
    // Raised once per frame after the end-of-frame routines (the renderer).
    Event<> render;

    // Number of live GameObjects (for tests and benchmarks).
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    // Requests that the run stop (the app loop reads it).
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);

    void Register(std::unique_ptr<GameObject> object);
    void RegisterBehaviour(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyRoots(Scene& scene);  // every object of the scene, hooks included
    void DestroyComponentNow(Component& component);
    void RunStarts();
    void RunDeferredDestroys();
    void Unlist(Component& component);
    template <class List, class F>
    static void RunPhase(List& list, F&& hook);

    RunConfig config_;
    ServiceSlots services_;
    TimeState time_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components per frame phase, in creation order. A component leaves a phase's list when it
    // is destroyed or when its type turns out not to use the phase.
    SlotList<Component, &detail::FixedSlot> fixedHooks_;
    SlotList<Component, &detail::UpdateSlot> updateHooks_;
    SlotList<Component, &detail::LateSlot> lateHooks_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> runningStarts_;  // the queue being run (RunStarts)
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::function<void()>> beforeFirstScene_, afterFirstScene_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::unique_ptr<SceneManager::Impl> scenes_;
};

}  // namespace engine
