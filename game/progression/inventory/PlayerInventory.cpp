/*
 * Keeps the item counts in one map on the singleton instance, which registers with the save
 * manager when it is initialised. Changes from pickups, rewards and purchases pass through Modify,
 * which stores the new count, raises OnModify and then may ask for a save. GetSave and Load turn
 * the map into the "Items" object and back.
 */
#include "game/progression/inventory/PlayerInventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"

namespace Inventory {

namespace {

const std::string& IdOf(const engine::Ref<ItemId>& item, const char* field) {
    if (!item) throw engine::GameError(std::string("PlayerInventory: ") + field + " is not set");
    return item->Id();
}

}  // namespace

void ItemPair::Claim(bool autoSaveAfter) const {
    PlayerInventory::Claim(*this, autoSaveAfter);
}

PlayerInventory::~PlayerInventory() {
    // Unregistering is skipped once no engine is current.
    if (engine::Engine::HasCurrent()) GameDataManager::Unregister(*this);
}

void PlayerInventory::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    GameDataManager::Register(*this);
}

void PlayerInventory::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("requestAutoSaveOnModify", requestAutoSaveOnModify);
    v.Field("keysID", keysID);
    v.Field("coinId", coinId);
    v.Field("coinIcon", coinIcon);
}

const std::string& PlayerInventory::CoinId() {
    return IdOf(Instance().coinId, "coinId");
}
const std::string& PlayerInventory::KeysId() {
    return IdOf(Instance().keysID, "keysID");
}

void PlayerInventory::Modify(const std::string& id, int count, bool autoSaveAfter) {
    PlayerInventory& self = Instance();
    int& stored = self.items_[id];  // inserted with 0 when absent
    const int old = stored;
    // Saturates instead of overflowing: a count past the int range is undefined behaviour.
    const long long sum = static_cast<long long>(old) + count;
    // At the int maximum of 2147483647, adding 5 leaves the count there; the sum is taken in long
    // long so that it cannot wrap before the clamp.
    stored = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    onModify_->Invoke(id, old, stored);
    // Read again after the event, because a listener may itself call Modify for the same id; the
    // log then shows the final count.
    const int now = stored;
    if (autoSaveAfter && self.requestAutoSaveOnModify) GameDataManager::RequestAutoSave();
    engine::Log::Info("<color=teal> " + self.GetName() + "  </color> " + id + " [" +
                      std::to_string(old) + "=>" + std::to_string(now) + "]");
}

int PlayerInventory::Get(const std::string& id) {
    const auto& items = Instance().items_;
    // A lookup with find adds no entry, so asking for an unknown id does not put a zero into the
    // save.
    auto it = items.find(id);
    return it == items.end() ? 0 : it->second;
}

PlayerInventory::Json PlayerInventory::GetSave() {
    Json items = Json::object();
    for (const auto& [id, count] : items_) items[id] = count;
    Json json = Json::object();
    json["Items"] = std::move(items);
    return json;
}

void PlayerInventory::Load(const Json& data) {
    auto it = data.find("Items");
    // A save without a usable "Items" object leaves the present counts as they are.
    if (it == data.end() || !it->is_object()) return;
    std::map<std::string, int> items;
    const std::string root = RootKey();
    for (const auto& [id, count] : it->items()) {
        // A count that is not a whole number from 0 up is not a count: the item is dropped.
        int value = 0;
        if (SaveSystem::ReadIntegerValue(count, {root, "Items", id}, 0,
                                         std::numeric_limits<int>::max(),
                                         value) == SaveSystem::MemberRead::Taken) {
            items[id] = value;
        }
    }
    // The whole map is replaced, so an item that is missing from the save counts as 0 afterwards,
    // even if it had a count before.
    items_ = std::move(items);
}

void PlayerInventory::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}

}  // namespace Inventory
