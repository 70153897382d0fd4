// How many of each countable item the user owns (coins, keys, and any item a pickup names),
// by item id. Counts change only through Modify, which raises OnModify, and are saved under the
// root key "Player Inventory". An id never stored counts as 0. No bound is applied: callers that
// take items check the count first.
#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/progression/inventory/ItemId.h"
#include "game/progression/inventory/ItemPair.h"
#include "game/saving/ISaveLoadAsJson.h"

namespace Inventory {

class PlayerInventory : public RuntimeScriptableSingleton<PlayerInventory>,
                        public SaveSystem::ISaveLoadAsJson {
public:
    using Json = SaveSystem::Json;
    // (item id, old count, new count)
    using ItemEvent = engine::Event<const std::string&, int, int>;

    bool requestAutoSaveOnModify = true;  // whether Modify(..., true) really asks for a save
    engine::Ref<ItemId> keysID;
    engine::Ref<ItemId> coinId;
    std::string coinIcon;  // sprite name of the coin picture on reward screens

    ~PlayerInventory() override;
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    static void Modify(const std::string& id, int count, bool autoSaveAfter);
    [[nodiscard]] static int Get(const std::string& id);
    [[nodiscard]] static int Get(const ItemId& keyItemId) { return Get(keyItemId.Id()); }
    [[nodiscard]] static int GetCoin() { return Get(CoinId()); }
    [[nodiscard]] static const std::string& CoinId();
    [[nodiscard]] static const std::string& KeysId();
    [[nodiscard]] static int GetKeys() { return Get(KeysId()); }
    static void AddKeys(int amount, bool saveAfter) { Modify(KeysId(), amount, saveAfter); }
    static void ConsumeKeys(int amount, bool saveAfter) { Modify(KeysId(), -amount, saveAfter); }
    static void Claim(const ItemPair& itemPair, bool autoSaveAfter) {
        Modify(itemPair.id, itemPair.amount, autoSaveAfter);
    }
    void AddCoins(int amount) { Modify(CoinId(), amount, true); }
    // For controls wired in the editor.
    void AddCoins() { AddCoins(1000); }

    static ItemEvent& OnModify() { return *onModify_; }

    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "Player Inventory"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    std::map<std::string, int> items_;

    static inline engine::Static<ItemEvent> onModify_{};
};

}  // namespace Inventory
