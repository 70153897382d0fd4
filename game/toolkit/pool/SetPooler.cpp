/*
 * Adds a record of handed-out objects to BasePooler. Dequeue appends to the record, Enqueue and
 * EnqueueAll give objects back to the base and take them off it, and Remove only edits it. The
 * entries are weak references, so Collection and EnqueueAll test each one before use.
 */
#include "game/toolkit/pool/SetPooler.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/toolkit/pool/GameObjectPoolController.h"

namespace Pooling::Poolers {

SetPooler& SetPooler::SetPrefab(engine::GameObject* nPrefab) {
    prefab = nPrefab;
    return *this;
}

Poolable* SetPooler::Dequeue() {
    if (!initialized_) Initialize();
    Poolable* item = BasePooler::Dequeue();
    // An object already on record is not listed twice, and a null result is not recorded.
    if (item && !Contains(item)) collection_.emplace_back(item);
    return item;
}

Poolable* SetPooler::DequeueAt(engine::Transform* parent, bool setActive) {
    Poolable* item = Dequeue();
    if (!item) return nullptr;
    engine::Transform& t = item->transform();
    // Parented before being switched on, so code that runs on activation already sees the new
    // parent.
    t.SetParent(parent, false);
    if (setActive) item->gameObject().SetActive(true);
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, 0});
    return item;
}

void SetPooler::Enqueue(Poolable* item) {
    if (!item) return;
    // If the object is destroyed while the base parks it, the guard turns null and its name, key
    // and active state are not touched.
    engine::Ref<Poolable> guard(item);
    BasePooler::Enqueue(item);
    const auto it = std::find(collection_.begin(), collection_.end(), guard);
    if (guard && it != collection_.end()) {
        collection_.erase(it);
    } else if (guard) {
        engine::Log::Warning("Doesnt contains item " + item->gameObject().GetName() +
                             " key:" + item->Key());
    }
    if (disableWhenEnqueue && guard) item->gameObject().SetActive(false);
}

void SetPooler::EnqueueAll() {
    // The record is moved out and emptied first, so the loop walks a local list that changes to
    // collection_ cannot disturb.
    const std::vector<engine::Ref<Poolable>> out = std::move(collection_);
    collection_.clear();
    for (const auto& p : out) {
        if (p) BasePooler::Enqueue(p.Get());
    }
}

void SetPooler::Remove(Poolable* poolable) {
    // Also sweeps out entries whose object has been destroyed.
    std::erase_if(collection_, [&](const engine::Ref<Poolable>& p) { return !p || p == poolable; });
}

bool SetPooler::Contains(const Poolable* poolable) const {
    return poolable && std::any_of(collection_.begin(), collection_.end(),
                                   [&](const engine::Ref<Poolable>& p) { return p == poolable; });
}

std::vector<Poolable*> SetPooler::Collection() const {
    std::vector<Poolable*> out;
    for (const auto& p : collection_) {
        if (p) out.push_back(p.Get());
    }
    return out;
}

void SetPooler::Fields(engine::FieldVisitor& v) {
    BasePooler::Fields(v);
    v.Field("disableWhenEnqueue", disableWhenEnqueue);
}

}  // namespace Pooling::Poolers
