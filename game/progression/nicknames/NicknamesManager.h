// Hands out random nicknames for the name tags of computer-driven characters, from the pool in
// use: `defaultStringPool` when set, else `defaultStringPoolSO` (an asset that is a string pool).
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/progression/nicknames/IRandomStringPool.h"
#include "game/progression/nicknames/RandomStringPool.h"

namespace Nicknames {

class NicknamesManager : public RuntimeScriptableSingleton<NicknamesManager> {
public:
    engine::Ref<RandomStringPool> defaultStringPool;
    engine::Ref<engine::Asset> defaultStringPoolSO;  // must implement IRandomStringPool

    [[nodiscard]] static std::string GetUsername();
    // Chosen on first use and then kept. An error when neither field gives a pool.
    [[nodiscard]] IRandomStringPool& Pool();
    // Editor-time check: no asset, or one that implements IRandomStringPool.
    [[nodiscard]] static bool HasIRandomStringPool(const engine::Asset* asset) {
        return asset == nullptr || dynamic_cast<const IRandomStringPool*>(asset) != nullptr;
    }

    void InitializeSingleton() override { RuntimeScriptableSingleton::InitializeSingleton(); }
    void Fields(engine::FieldVisitor& v) override {
        RuntimeScriptableSingleton::Fields(v);
        v.Field("defaultStringPool", defaultStringPool);
        v.Field("defaultStringPoolSO", defaultStringPoolSO);
    }

private:
    IRandomStringPool* pool_ = nullptr;
};

}  // namespace Nicknames
