#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 100;
}  // namespace

RoutineScheduler& detail::CurrentScheduler() {
    return Engine::Current().routines();
}

Engine::Engine() : scenes_(std::make_unique<SceneManager::Impl>()) {
    if (g_current) throw GameError("An Engine is already running");
    g_current = this;
    auto ddol = std::make_unique<Scene>("DontDestroyOnLoad", "");
    ddol->loaded_ = true;
    auto untitled = std::make_unique<Scene>("Untitled", "");
    untitled->loaded_ = true;
    scenes_->active = untitled.get();
    scenes_->scenes.push_back(std::move(ddol));
    scenes_->scenes.push_back(std::move(untitled));
    Input::Reset();
}

Engine::Engine(RunConfig config) : Engine() {
    config_ = std::move(config);
    Random::Seed(config_.seed);
}

Engine::Engine(RunConfig config, const std::function<void(Engine&)>& makeServices)
    : Engine(std::move(config)) {
    if (makeServices) makeServices(*this);
}

Engine::~Engine() {
    tearingDown_ = true;
    // Destroy every object with its hooks, newest scene first, while the statics still hold.
    for (auto it = scenes_->scenes.rbegin(); it != scenes_->scenes.rend(); ++it) {
        DestroyRoots(**it);
    }
    routines_.StopAll();
    objects_.clear();
    scenes_->ops.clear();
    scenes_->scenes.clear();
    // The services end while the statics they may read still hold.
    services_.Clear();
    StaticsRegistry::ResetAll();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw GameError("No Engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
    (phase == StartupPhase::BeforeFirstScene ? beforeFirstScene_ : afterFirstScene_)
        .push_back(std::move(hook));
}

void Engine::Boot(const std::string& firstScenePath) {
    for (auto& hook : beforeFirstScene_) hook();
    SceneManager::LoadScene(firstScenePath, LoadSceneMode::Single);
    for (auto& hook : afterFirstScene_) hook();
}

void Engine::StepFrames(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

void Engine::Step(float realSeconds) {
    auto& t = time_;
    ++t.frameCount;
    const float unscaled = std::clamp(realSeconds, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaled;
    t.realtimeSinceStartup += realSeconds;
    Input::BeginFrame();
    routines_.SetClock(t.frameCount, t.time, t.unscaledTime);

    SceneManager::UpdateOperations();
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    // A small tolerance keeps float frame times such as 4 x 0.005 from losing a step.
    const double step = t.fixedDeltaTime;
    for (int n = 0; fixedAccumulator_ >= step * (1.0 - 1e-6) && n < kMaxFixedStepsPerFrame; ++n) {
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - step);
        t.inFixedStep = true;
        t.fixedTime += step;
        RunPhase(fixedHooks_, [](Component& c) { c.FixedUpdate(); });
        physicsStep.Invoke(t.fixedDeltaTime);
        t.inFixedStep = false;
    }

    RunPhase(updateHooks_, [](Component& c) { c.Update(); });
    routines_.RunFramePhase(t.frameCount, t.time, t.unscaledTime);
    RunPhase(lateHooks_, [](Component& c) { c.LateUpdate(); });
    routines_.RunEndOfFramePhase();
    render.Invoke();
    RunDeferredDestroys();
}

template <class List, class F>
void Engine::RunPhase(List& list, F&& hook) {
    // Components added during the loop are not started yet, so the snapshot size suffices; the
    // list only grows or gains holes meanwhile (it is compacted at the end of the frame), but a
    // removal at its end shortens it.
    const auto& raw = list.raw();
    const std::size_t count = raw.size();
    for (std::size_t i = 0; i < count && i < raw.size(); ++i) {
        Component* c = raw[i];
        if (!c || !c->started_ || !c->enableCalled_) continue;
        detail::defaultHookRan = false;
        hook(*c);
        // The empty base hook ran, so nothing was destroyed and c is still there.
        if (detail::defaultHookRan) list.Remove(*c, false);
    }
}

void Engine::Register(std::unique_ptr<GameObject> object) {
    object->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

void Engine::RegisterBehaviour(Component& component) {
    fixedHooks_.PushBack(component);
    updateHooks_.PushBack(component);
    lateHooks_.PushBack(component);
}

void Engine::Unlist(Component& component) {
    fixedHooks_.Remove(component, false);
    updateHooks_.Remove(component, false);
    lateHooks_.Remove(component, false);
}

void Engine::QueueStart(Component& component) {
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    startQueue_.emplace_back(&component);
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // The queue runs from a second list that keeps its capacity, so that a warm frame allocates
    // nothing; starts queued meanwhile go to the emptied queue and wait for the next run. A run
    // inside a Start (none today) takes a list of its own.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& queue = runningStarts_.empty() ? runningStarts_ : nested;
    queue.swap(startQueue_);
    for (const auto& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        // Disabled before its first frame: it is queued again when enabled.
        if (c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    queue.clear();
}

void Engine::QueueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    if (component.isTransform_) throw GameError("A Transform cannot be destroyed on its own");
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::RunDeferredDestroys() {
    // Destruction hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        }
    }
    // Drop the holes destroyed or idle components left, once they are a good share of a list.
    const auto squeeze = [](auto& list) {
        if (list.holes() > 64 && list.holes() * 4 > list.raw().size()) list.Compact();
    };
    squeeze(fixedHooks_);
    squeeze(updateHooks_);
    squeeze(lateHooks_);
}

namespace {
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->destroying_ = true;
    // Disable hooks, then destruction hooks, parents before children.
    for (GameObject* o : subtree) {
        const bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (wasActive) o->DeactivateComponent(c);
            routines_.StopAllFor(c);
        }
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.isTransform_) c.OnDestroy();
            routines_.StopAllFor(c);  // a destruction hook may have started one
        }
    }
    // Detach the subtree's root from its parent or scene.
    Transform& t = object.transform();
    if (t.parent_) {
        t.parent_->children_.Remove(t);
        t.parent_ = nullptr;
    } else {
        object.scene_->roots_.Remove(object);
    }
    // The children lists go before any object does: clearing one writes to its children.
    for (GameObject* o : subtree) o->transform_->children_.Clear();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            c->MarkDestroyed();
            Unlist(*c);
        }
        o->MarkDestroyed();
        // Swap-remove from the store; this deletes the object and its components.
        const std::size_t index = o->storeIndex_;
        if (index != objects_.size() - 1) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->storeIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Engine::DestroyRoots(Scene& scene) {
    // Hooks may destroy other roots at once, or make new objects in this very scene (a service
    // creating its host on first use): take the first root not already being destroyed by a hook
    // further up the stack, until none is left. The scan goes on from where it was, and starts
    // over only when the list was compacted under it.
    std::size_t i = 0;
    std::size_t generation = scene.roots_.generation();
    for (;;) {
        if (scene.roots_.generation() != generation) {
            generation = scene.roots_.generation();
            i = 0;
        }
        const auto& raw = scene.roots_.raw();
        while (i < raw.size() && (!raw[i] || raw[i]->destroying_)) ++i;
        if (i >= raw.size()) return;
        DestroyNow(*raw[i]);
    }
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (owner.activeInHierarchy_) owner.DeactivateComponent(component);
    routines_.StopAllFor(component);
    if (component.awoken_) component.OnDestroy();
    routines_.StopAllFor(component);
    component.MarkDestroyed();
    Unlist(component);
    std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

}  // namespace engine
