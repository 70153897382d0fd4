// A pool that numbers what it handed out, in the order taken; parking one moves the later ones
// down an index.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/toolkit/pool/BasePooler.h"

class IndexedPooler : public BasePooler {
public:
    engine::Event<Poolable&, int> willEnqueueAtIndex;
    engine::Event<Poolable&, int> didDequeueAtIndex;

    Poolable* Dequeue() override;
    void Enqueue(Poolable* item) override;
    void EnqueueAll() override;
    // Out-of-range indexes do nothing or give null.
    void EnqueueByIndex(int index);
    [[nodiscard]] Poolable* GetItem(int index) const;
    template <class T>
    T* GetScript(int index) const {
        Poolable* p = GetItem(index);
        return p ? p->gameObject().GetComponent<T>() : nullptr;
    }
    [[nodiscard]] int Count() const { return static_cast<int>(Collection.size()); }

    std::vector<engine::Ref<Poolable>> Collection;
};
