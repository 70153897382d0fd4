/*
 * Runs a pool of its own under this object's transform, without the keyed registry. Each object it
 * made is listed in elements_ and moves between available_ and unavailable_ as it is handed out
 * and returned. Copies are made only when no parked object is left, and there is no upper limit.
 */
#include "game/toolkit/pool/QuickPooler.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"

void QuickPooler::Awake() {
    elements_.clear();
    available_.clear();
    unavailable_.clear();
    // Takes all of them out before parking any: parking each at once would hand the same
    // object out again and leave the pool with a single one.
    std::vector<Poolable*> made;
    for (int i = 0; i < prepopulate; ++i) {
        Poolable* p = Dequeue();
        if (!p) break;
        p->gameObject().SetActive(false);
        made.push_back(p);
    }
    for (Poolable* p : made) Enqueue(p);
}

Poolable* QuickPooler::Dequeue() {
    Poolable* item = nullptr;
    // Takes the most recently parked object first and discards entries whose object has been
    // destroyed.
    while (!available_.empty() && !item) {
        item = available_.back().Get();
        available_.pop_back();
    }
    if (!item) {
        if (!prefab) return nullptr;
        engine::GameObject& copy = engine::Prefabs::Instantiate(*prefab, &transform());
        item = copy.GetComponent<Poolable>();
        if (!item) item = &copy.AddComponent<Poolable>();
        elements_.emplace_back(item);
    }
    unavailable_.emplace_back(item);
    return item;
}

void QuickPooler::Enqueue(Poolable* target) {
    if (!target) return;
    const auto it = std::find(unavailable_.begin(), unavailable_.end(), target);
    // This check also keeps an object from being listed as available twice, which would hand it to
    // two callers.
    if (it == unavailable_.end()) return;  // not handed out by this pool, or already back
    unavailable_.erase(it);
    available_.emplace_back(target);
    target->transform().SetParent(&transform());
    target->gameObject().SetActive(false);
}

void QuickPooler::EnqueueAll() {
    for (int i = static_cast<int>(unavailable_.size()) - 1; i >= 0; --i) {
        // Runs backwards because Enqueue erases the entry; switching an object off can run code
        // that returns others too, so the index is checked against the current size.
        if (i >= static_cast<int>(unavailable_.size())) continue;
        if (Poolable* p = unavailable_[static_cast<std::size_t>(i)].Get()) {
            Enqueue(p);
        } else {
            unavailable_.erase(unavailable_.begin() + i);
        }
    }
}

void QuickPooler::Clear() {
    EnqueueAll();
    // EnqueueAll has brought the handed-out objects back under this transform, so destroying the
    // children reaches them too. The loop walks a copy of the child list, which stays valid if
    // destruction changes the original.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
        engine::Destroy(child->gameObject());
    }
    elements_.clear();
    available_.clear();
    unavailable_.clear();
}

void QuickPooler::OnDestroy() {
    for (const auto& e : elements_) {
        if (e) engine::Destroy(*e);
    }
}

void QuickPooler::Fields(engine::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("prepopulate", prepopulate);
}
