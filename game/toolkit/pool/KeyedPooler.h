// A pool that hands out one object per caller key: asking again for a key gives the same
// object until it is parked.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/toolkit/pool/BasePooler.h"

// Maps caller keys to handed-out objects on top of the registry-backed pool. DequeueByKey returns
// the living object for a key or takes a new one and records it; EnqueueByKey removes the record
// and parks the object. These caller keys are separate from the base class's `key`, which names
// the one registry pool that all of them draw from.
template <class TKey>
class KeyedPooler : public BasePooler {
public:
    engine::Event<Poolable&, TKey> willEnqueueForKey;
    engine::Event<Poolable&, TKey> didDequeueForKey;

    [[nodiscard]] bool HasKey(const TKey& k) const {
        const auto it = Collection.find(k);
        // An entry whose object was destroyed counts as absent.
        return it != Collection.end() && it->second;
    }
    // Null for an unknown key.
    [[nodiscard]] Poolable* GetItem(const TKey& k) const {
        const auto it = Collection.find(k);
        return it == Collection.end() ? nullptr : it->second.Get();
    }
    template <class T>
    T* GetScript(const TKey& k) const {
        // The inner `template` keyword is needed because the expression depends on TKey.
        Poolable* p = GetItem(k);
        return p ? p->gameObject().template GetComponent<T>() : nullptr;
    }
    Poolable* DequeueByKey(const TKey& k) {
        // A repeated request returns here, without taking anything from the pool or raising an
        // event.
        if (Poolable* existing = GetItem(k)) return existing;
        Poolable* item = BasePooler::Dequeue();
        if (!item) return nullptr;
        // Also overwrites an entry whose object was destroyed, so the key becomes usable again.
        Collection[k] = item;
        didDequeueForKey.Invoke(*item, k);
        return item;
    }
    template <class T>
    T* DequeueScriptByKey(const TKey& k) {
        Poolable* p = DequeueByKey(k);
        return p ? p->gameObject().template GetComponent<T>() : nullptr;
    }
    void EnqueueByKey(const TKey& k) {
        const auto it = Collection.find(k);
        if (it == Collection.end()) return;
        Poolable* item = it->second.Get();
        // Erased before the event, so a handler asking for the same key gets another object
        // instead of the one being parked.
        Collection.erase(it);
        if (!item) return;
        willEnqueueForKey.Invoke(*item, k);
        Enqueue(item);
    }
    void EnqueueAll() override {
        // Keys are copied first because EnqueueByKey erases from the map, which would invalidate
        // the iterator of a direct loop.
        std::vector<TKey> keys;
        for (const auto& [k, item] : Collection) keys.push_back(k);
        for (const TKey& k : keys) EnqueueByKey(k);
    }

    std::map<TKey, engine::Ref<Poolable>> Collection;
};
