// The pool most of the game uses (spawner, tombs, death particles, shelves, markers): hands
// objects out, remembers them in insertion order by weak reference (an object destroyed while
// out simply drops from the record), and parks them all back with EnqueueAll.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/toolkit/pool/BasePooler.h"
#include "game/toolkit/pool/IPool.h"

namespace Pooling::Poolers {

class SetPooler : public BasePooler, public IPool {
public:
    bool disableWhenEnqueue = true;

    SetPooler& SetPrefab(engine::GameObject* nPrefab);
    // Registers first when the creation step has not run yet.
    Poolable* Dequeue() override;
    // Dequeue, then under `parent` with local position zero and scale one; switched on with
    // `setActive`. Null (nothing placed) when the pool cannot give an object.
    Poolable* DequeueAt(engine::Transform* parent, bool setActive);
    void Enqueue(Poolable* item) override;
    void EnqueueAll() override;
    // Forgets the object without parking it.
    void Remove(Poolable* poolable);

    [[nodiscard]] bool Contains(const Poolable* poolable) const;
    // The living objects handed out, in the order they were taken.
    [[nodiscard]] std::vector<Poolable*> Collection() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<Poolable>> collection_;
};

}  // namespace Pooling::Poolers
