/*
 * Adds a numbered list of handed-out objects to the registry-backed pool. Dequeue appends to
 * Collection and reports the new index; Enqueue parks through the base class and then removes the
 * entry, closing the gap.
 */
#include "game/toolkit/pool/IndexedPooler.h"

#include <algorithm>

Poolable* IndexedPooler::Dequeue() {
    Poolable* item = BasePooler::Dequeue();
    if (!item) return nullptr;
    Collection.emplace_back(item);
    didDequeueAtIndex.Invoke(*item, static_cast<int>(Collection.size()) - 1);
    return item;
}

void IndexedPooler::Enqueue(Poolable* item) {
    if (!item) return;
    // Parking can destroy the object, for instance when the pool is full, so the pointer is
    // checked through this reference before it is used again.
    engine::Ref<Poolable> guard(item);
    BasePooler::Enqueue(item);
    const auto it = std::find(Collection.begin(), Collection.end(), guard);
    if (!guard || it == Collection.end()) return;
    const int index = static_cast<int>(it - Collection.begin());
    willEnqueueAtIndex.Invoke(*item, index);
    Collection.erase(Collection.begin() + index);
}

void IndexedPooler::EnqueueAll() {
    // Walks from the end so removals do not shift entries still to come: three objects are visited
    // as 2, 1, 0.
    for (int i = static_cast<int>(Collection.size()) - 1; i >= 0; --i) {
        // Event handlers may shorten the list by more than one entry.
        if (i >= static_cast<int>(Collection.size())) continue;
        if (Poolable* p = Collection[static_cast<std::size_t>(i)].Get()) {
            Enqueue(p);
        } else {
            Collection.erase(Collection.begin() + i);
        }
    }
}

void IndexedPooler::EnqueueByIndex(int index) {
    if (Poolable* p = GetItem(index)) Enqueue(p);
}

Poolable* IndexedPooler::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(Collection.size())) return nullptr;
    return Collection[static_cast<std::size_t>(index)].Get();
}
