/*
 * Resolves the pool lazily and draws names from it.
 */
#include "game/progression/nicknames/NicknamesManager.h"

#include "engine/core/GameError.h"

namespace Nicknames {

std::string NicknamesManager::GetUsername() {
    return Instance().Pool().GetRandom();
}

IRandomStringPool& NicknamesManager::Pool() {
    if (!_pool) {
        if (defaultStringPool) {
            _pool = defaultStringPool.Get();
        } else if (defaultStringPoolSO) {
            // Gives null for an asset that is not a string pool, which ends in the error below; a
            // later call tries again.
            _pool = dynamic_cast<IRandomStringPool*>(defaultStringPoolSO.Get());
        }
    }
    if (!_pool) throw engine::GameError("NicknamesManager: no string pool is set");
    return *_pool;
}

}  // namespace Nicknames
