/*
 * Keeps the queues of parked objects in a static map, while the controller component owns the
 * holder objects and listens for destroyed poolables. New copies always enter through Enqueue,
 * even one made for an immediate Dequeue, so both paths share the same limit, events and
 * parenting. Raising those events runs outside handlers that may change the registry, so iterators
 * and references into it must be looked up again afterwards. An object leaves its queue when it is
 * taken out, destroyed or its pool is cleared.
 */
#include "game/toolkit/pool/GameObjectPoolController.h"

#include <vector>

#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::GameObject;

namespace {

void CheckMaxCount(const std::string& key, int maxCount) {
    // Dequeue on an empty pool parks the object it creates before handing it out: a pool that
    // may park nothing would destroy it instead.
    if (maxCount < 1) {
        throw engine::GameError("Pool \"" + key + "\": maxCount must be 1 or more, not " +
                                std::to_string(maxCount));
    }
}

}  // namespace

GameObjectPoolController& GameObjectPoolController::Instance() {
    if (!*instance_) {
        GameObject& object = GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(object);
        // Awake of the new component sets instance_, which the return below relies on.
        object.AddComponent<GameObjectPoolController>();
    }
    return **instance_;
}

void GameObjectPoolController::Awake() {
    if (*instance_ && *instance_ != this) {
        // A second controller removes itself and leaves the first one registered.
        engine::Destroy(*this);
    } else {
        instance_ = this;
    }
    destroyed_ = {Poolable::OnAnyPoolableDestroy(),
                  [](Poolable& poolable) { OnPoolableDestroyed(poolable); }};
}

void GameObjectPoolController::OnDestroy() {
    destroyed_.Reset();
    // Only the registered controller clears the pointer, so a duplicate going away does not unset
    // the real one.
    if (*instance_ == this) instance_ = nullptr;
}

bool GameObjectPoolController::HasEntry(const std::string& key) {
    return pools_->contains(key);
}

const PoolData* GameObjectPoolController::Entry(const std::string& key) {
    const auto it = pools_->find(key);
    return it == pools_->end() ? nullptr : &it->second;
}

GameObject* GameObjectPoolController::PoolParent(const std::string& key) {
    // Reads the pointer instead of calling Instance(), so that a mere query does not create a
    // controller.
    if (!*instance_) return nullptr;
    const auto it = (*instance_)->poolParent_.find(key);
    return it == (*instance_)->poolParent_.end() ? nullptr : it->second.Get();
}

bool GameObjectPoolController::AddEntry(const std::string& key, GameObject* prefab, int prepopulate,
                                        int maxCount) {
    // All checks come before the insertion, so a content error leaves no half-registered pool
    // behind.
    if (pools_->contains(key)) return false;
    CheckMaxCount(key, maxCount);
    if (!prefab) throw engine::GameError("Pool \"" + key + "\": no template");
    if (!engine::Prefabs::TemplateOf(*prefab)) {
        throw engine::GameError("Pool \"" + key + "\": the template " + prefab->GetName() +
                                " is not a prefab");
    }
    Instance();
    PoolData& data = (*pools_)[key];
    data.prefab = prefab;
    data.maxCount = maxCount;
    engine::Log::Info("<color=cyan> Added Entry:" + key + "</color>");
    // Goes through the normal limit: prepopulate 5 with maxCount 3 parks three copies and destroys
    // the other two.
    for (int i = 0; i < prepopulate; ++i) Enqueue(&CreateInstance(key, *prefab));
    return true;
}

Poolable& GameObjectPoolController::CreateInstance(const std::string& key, GameObject& prefab) {
    GameObject& copy = engine::Prefabs::Instantiate(prefab);
    Poolable* poolable = copy.GetComponent<Poolable>();
    if (!poolable) poolable = &copy.AddComponent<Poolable>();
    // Replaces whatever key the copy brought from its template; Enqueue and OnPoolableDestroyed
    // find the pool by this key alone.
    poolable->SetKey(key);
    return *poolable;
}

GameObject& GameObjectPoolController::Holder(const std::string& key) {
    engine::Ref<GameObject>& slot = poolParent_[key];
    // An empty slot means the holder was not made yet or has been destroyed; either way a new one
    // takes its place.
    if (!slot) {
        GameObject& holder = GameObject::Create("Pool:" + key, transform());
        slot = &holder;
    }
    return *slot;
}

void GameObjectPoolController::UpdatePoolParentCount(const std::string& key) {
    if (GameObject* holder = PoolParent(key)) {
        holder->SetName("Pool:" + key + " [" + std::to_string(holder->transform().childCount()) +
                        "]");
    }
}

void GameObjectPoolController::Enqueue(Poolable* sender) {
    if (!sender || sender->IsPooled()) return;
    const auto it = pools_->find(sender->Key());
    if (it == pools_->end()) return;
    const std::string key = it->first;  // handlers below may change the registry
    PoolData& data = it->second;
    // With maxCount 2 and two objects parked, a third is destroyed here before it is marked or any
    // OnEnqueue handler runs.
    if (static_cast<int>(data.pool.size()) >= data.maxCount) {
        engine::Destroy(sender->gameObject());
        engine::Log::Warning("Destroyed from pool");
        return;
    }
    // Queued before the flag is raised, so that an OnEnqueue handler which calls Dequeue can
    // already find the object. The guard tells afterwards whether a handler destroyed it.
    data.pool.emplace_back(sender);
    engine::Ref<Poolable> guard(sender);
    sender->SetIsPooled(true);
    // An OnEnqueue handler may have taken the object out again (or destroyed it, or cleared the
    // pool): then it is the handler's, and is neither moved nor switched off.
    const auto again = pools_->find(key);
    if (!guard || !guard->IsPooled() || again == pools_->end()) {
        if (again != pools_->end()) {
            // Drops the entry if it is still queued, so that the pool cannot later hand out an
            // object that is dead or no longer marked as parked.
            std::erase_if(again->second.pool,
                          [&](const engine::Ref<Poolable>& p) { return !p || p == sender; });
        }
        return;
    }
    GameObject& holder = Instance().Holder(key);
    sender->transform().SetParent(&holder.transform());
    UpdatePoolParentCount(key);
    sender->gameObject().SetActive(false);
}

Poolable* GameObjectPoolController::Dequeue(const std::string& key) {
    const auto it = pools_->find(key);
    if (it == pools_->end()) {
        for (const auto& [known, data] : *pools_) engine::Log::Info("KEY: " + known);
        return nullptr;
    }
    // Removes dead entries first, so that an emptied queue is noticed below and the front is a
    // live object.
    std::erase_if(it->second.pool, [](const engine::Ref<Poolable>& p) { return !p; });
    if (it->second.pool.empty()) {
        GameObject* prefab = it->second.prefab.Get();
        if (!prefab) return nullptr;
        // The new copy is parked and then taken out again, so its handlers see OnEnqueue followed
        // by OnDequeue. This needs a limit of at least 1, which CheckMaxCount ensures.
        Enqueue(&CreateInstance(key, *prefab));
    }
    // Enqueue may have run a handler that cleared the pool, which would leave the earlier iterator
    // invalid.
    const auto again = pools_->find(key);
    if (again == pools_->end() || again->second.pool.empty()) return nullptr;
    UpdatePoolParentCount(key);
    Poolable* item = again->second.pool.front().Get();
    // Leaves the queue before OnDequeue is raised, so a handler that parks the object again does
    // not create a second entry.
    again->second.pool.pop_front();
    item->SetIsPooled(false);
    item->transform().SetParent(nullptr);
    return item;
}

Poolable* GameObjectPoolController::Dequeue(Poolable* poolableParticlePrefab) {
    if (!poolableParticlePrefab) return nullptr;
    const std::string key = poolableParticlePrefab->Key();
    if (!pools_->contains(key)) AddEntry(key, &poolableParticlePrefab->gameObject(), 1, 100);
    return Dequeue(key);
}

Poolable* GameObjectPoolController::DequeueAt(Poolable* poolableParticlePrefab,
                                              const engine::Vector3& position) {
    Poolable* item = Dequeue(poolableParticlePrefab);
    if (!item) return nullptr;
    // Placed before it is switched on, so that anything starting in OnEnable, such as a particle
    // effect, starts at the right spot.
    item->transform().SetPosition(position);
    item->gameObject().SetActive(true);
    return item;
}

void GameObjectPoolController::SetMaxCount(const std::string& key, int maxCount) {
    const auto it = pools_->find(key);
    if (it == pools_->end()) return;
    CheckMaxCount(key, maxCount);
    // Lowering the limit destroys nothing: with five parked and a new limit of 3, all five stay,
    // and returned objects are destroyed until fewer than three are parked.
    it->second.maxCount = maxCount;
}

void GameObjectPoolController::ClearEntry(const std::string& key) {
    const auto it = pools_->find(key);
    if (it == pools_->end()) return;
    // The queue is moved out and the pool erased before anything is destroyed, because each
    // destruction calls OnPoolableDestroyed, which would otherwise edit the queue during the loop.
    // Objects currently handed out are not touched, and Enqueue ignores them while their key stays
    // unknown.
    const std::deque<engine::Ref<Poolable>> parked = std::move(it->second.pool);
    pools_->erase(it);
    for (const auto& p : parked) {
        if (p) engine::Destroy(p->gameObject());
    }
}

void GameObjectPoolController::OnPoolableDestroyed(Poolable& poolable) {
    // Looks the key up without inserting: a destroyed object of an unknown or cleared pool
    // must not bring an empty pool back.
    const auto it = pools_->find(poolable.Key());
    if (it == pools_->end()) return;
    std::erase_if(it->second.pool,
                  [&](const engine::Ref<Poolable>& p) { return !p || p == &poolable; });
}
