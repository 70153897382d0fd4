// The program-wide registry of pools keyed by text. Parked objects are inactive and hang under
// one holder object per pool ("Pool:<key> [<count>]") below the controller, which survives scene
// loads; taking one out hands back an inactive root object for the caller to place and switch
// on. A pool's template must be a prefab (a template from a level scene would be gone after the
// level unloads), and it parks at most maxCount (1 or more) objects: further objects given back
// are destroyed.
//
// Every operation is static and acts on the one controller, created on first use. The registry
// resets with the engine.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "game/toolkit/pool/PoolData.h"

class GameObjectPoolController : public engine::Component {
public:
    static constexpr const char* kObjectName = "GameObject Pool Controller";

    // The controller; made on a new object that survives scene loads when there is none.
    static GameObjectPoolController& Instance();
    [[nodiscard]] static bool HasInstance() { return *instance_ != nullptr; }

    // Registers a pool and parks `prepopulate` new objects in it. A known key changes nothing
    // and gives false. A missing template, one that is not a prefab, or a maxCount below 1 is a
    // content error.
    static bool AddEntry(const std::string& key, engine::GameObject* prefab, int prepopulate,
                         int maxCount);
    // Destroys the parked objects of the pool and forgets it.
    static void ClearEntry(const std::string& key);
    // Parks `sender` in the pool of its key. A missing sender, one already parked and one of an
    // unknown key are ignored; beyond maxCount the object is destroyed.
    static void Enqueue(Poolable* sender);
    // The oldest parked object of the pool, taken out (inactive, no parent); a new one when the
    // pool is empty. Null for an unknown key, after listing the known keys in the log.
    static Poolable* Dequeue(const std::string& key);
    // As Dequeue(key) for the template's key, registering the template (one prepared object,
    // limit 100) when its key is unknown. Null for a missing template.
    static Poolable* Dequeue(Poolable* poolableParticlePrefab);
    // A one-shot effect from the template's pool: taken out, placed at `position` and switched
    // on (a burst where something was picked up). Nothing for a missing template.
    static Poolable* DequeueAt(Poolable* poolableParticlePrefab, const engine::Vector3& position);
    // A new limit for a registered pool (1 or more; below is a content error).
    static void SetMaxCount(const std::string& key, int maxCount);
    // A copy of the template carrying a Poolable with `key`.
    static Poolable& CreateInstance(const std::string& key, engine::GameObject& prefab);
    static void UpdatePoolParentCount(const std::string& key);

    // For tests and tools.
    [[nodiscard]] static bool HasEntry(const std::string& key);
    [[nodiscard]] static const PoolData* Entry(const std::string& key);
    [[nodiscard]] static engine::GameObject* PoolParent(const std::string& key);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void OnPoolableDestroyed(Poolable& poolable);
    engine::GameObject& Holder(const std::string& key);

    std::map<std::string, engine::Ref<engine::GameObject>> poolParent_;
    engine::ScopedSubscription<Poolable&> destroyed_;

    static inline engine::Static<GameObjectPoolController*> instance_{nullptr};
    static inline engine::Static<std::map<std::string, PoolData>> pools_{};
};
