// A self-contained pool without the registry: its objects hang under the pooler itself, last in
// first out. Only objects it handed out and has not taken back are accepted back: a second
// Enqueue of the same object, or one of another pool, is ignored (it would list the object as
// available twice and hand it to two callers).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/pool/IPool.h"
#include "game/toolkit/pool/Poolable.h"

class QuickPooler : public engine::Component, public IPool {
public:
    engine::Ref<engine::GameObject> prefab;  // the template; its copies carry a Poolable
    int prepopulate = 6;

    // An object under the pooler, not switched on; null without a template.
    Poolable* Dequeue() override;
    void Enqueue(Poolable* target) override;
    void EnqueueAll();
    // Parks everything, destroys every object below the pooler and empties the lists.
    void Clear();

    [[nodiscard]] int AvailableCount() const { return static_cast<int>(available_.size()); }
    [[nodiscard]] int UnavailableCount() const { return static_cast<int>(unavailable_.size()); }
    [[nodiscard]] int ElementCount() const { return static_cast<int>(elements_.size()); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Poolable>> elements_;
    std::vector<engine::Ref<Poolable>> available_;
    std::vector<engine::Ref<Poolable>> unavailable_;
};
