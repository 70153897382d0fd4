// One pool of the registry: its template, its parking limit and the parked objects, oldest
// first.
#pragma once

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/pool/Poolable.h"

struct PoolData {
    engine::Ref<engine::GameObject> prefab;  // a prefab template: it outlives every scene
    int maxCount = 1;                        // most objects parked at once, >= 1
    std::deque<engine::Ref<Poolable>> pool;  // parked objects, first in first out
};
