/*
 * Resolves the nickname pool on first use and draws names from it.
 */
#include "game/progression/nicknames/NicknamesManager.h"

#include "engine/core/GameError.h"

namespace Nicknames {

std::string NicknamesManager::GetUsername() {
    return Instance().Pool().GetRandom();
}

IRandomStringPool& NicknamesManager::Pool() {
    if (!pool_) {
        if (defaultStringPool) {
            pool_ = defaultStringPool.Get();
        } else if (defaultStringPoolSO) {
            // An asset of another type casts to null and ends in the error below; nothing is kept,
            // so the next call tries again.
            pool_ = dynamic_cast<IRandomStringPool*>(defaultStringPoolSO.Get());
        }
    }
    if (!pool_) throw engine::GameError("NicknamesManager: no string pool is set");
    return *pool_;
}

}  // namespace Nicknames
