/*
 * Presents the pet catalogue as shop products and keeps the set of owned pets. A pet is known by
 * its position in _pets: products, ownership and the save all use that index. Buying runs through
 * a product's callbacks, which take the coins from the inventory, add the index to the owned set,
 * notify listeners and request a save.
 */
#include "game/progression/pets/PetsManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"

namespace Pets {

PetsManager::~PetsManager() {
    if (engine::Engine::HasCurrent()) GameDataManager::Unregister(*this);
}

void PetsManager::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    GameDataManager::Register(*this);
}

void PetsManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("_pets", _pets);
}

Pet& PetsManager::Get(int index) {
    PetsManager& self = Instance();
    // An empty slot is refused just like an index out of range, so the reference returned always
    // points to a pet.
    if (index < 0 || index >= static_cast<int>(self._pets.size()) ||
        !self._pets[static_cast<std::size_t>(index)]) {
        throw engine::GameError("Pet index " + std::to_string(index) +
                                " is outside the catalogue (" + std::to_string(self._pets.size()) +
                                " pets)");
    }
    return *self._pets[static_cast<std::size_t>(index)];
}

int PetsManager::IdToIndex(const std::string& id) {
    if (auto it = idToIndex_.find(id); it != idToIndex_.end()) return it->second;
    for (std::size_t i = 0; i < _pets.size(); ++i) {
        if (_pets[i] && _pets[i]->Id() == id) {
            // Only hits are cached; an unknown id is searched for and logged on each call. A
            // cached index holds only as long as the order of _pets does not change.
            idToIndex_[id] = static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    engine::Log::Error("Index of pet with " + id + " not found");
    return -1;
}

void PetsManager::SetActivePet(Pet* pet) {
    // The active pet is not written by GetSave, which holds owned indices only.
    activePet_ = pet;
    onPetSelected_->Invoke(pet);
}

void PetsManager::Unlock(int index) {
    // Unlocking an owned pet again leaves the set unchanged but still notifies and requests a
    // save.
    owned_.insert(index);
    onProductsUpdate_.Invoke();
    GameDataManager::RequestAutoSave();
}

void PetsManager::Equip(int) {
    engine::Log::Info("Equip pet");
}

std::vector<Product> PetsManager::GetProducts() {
    std::vector<Product> products;
    for (int i = 0; i < static_cast<int>(_pets.size()); ++i) products.push_back(GetProduct(i));
    return products;
}

Product PetsManager::GetProduct(int index) {
    Product product;
    product.name = Get(index).Id();
    product.icon = Get(index).icon;
    product.cost = Price;
    // For whole numbers this means at least Price, so a balance of exactly Price is enough.
    product.CanBuyCallback = [] { return Inventory::PlayerInventory::GetCoin() > Price - 1; };
    product.ClaimCallback = [this, index] {
        // No save is asked for here, because Unlock requests one after the pet is added; the
        // payment and the pet are then both in place. The balance is not checked at this point,
        // which is left to CanBuyCallback.
        Inventory::PlayerInventory::Modify(Inventory::PlayerInventory::CoinId(), -Price, false);
        Unlock(index);
    };
    product.IsOwnedCallback = [this, index] { return owned_.count(index) > 0; };
    product.IsEquippedCallback = [this, index] {
        return ActivePet() != nullptr && IdToIndex(ActivePet()->Id()) == index;
    };
    product.EquipCallback = [this, index] { Equip(index); };
    return product;
}

PetsManager::Json PetsManager::GetSave() {
    Json owned = Json::array();
    // The entries are catalogue positions, so reordering _pets would hand owners of existing saves
    // different pets; additions belong at the end.
    for (int index : owned_) owned.push_back(index);
    Json json = Json::object();
    json["Owned"] = std::move(owned);
    return json;
}

void PetsManager::Load(const Json& data) {
    auto it = data.find("Owned");
    // Without an "Owned" array the current set stays untouched.
    if (it == data.end() || !it->is_array()) return;
    std::set<int> owned;
    const std::string root = RootKey();
    for (const Json& entry : *it) {
        // An index beyond the catalogue stays (it matches no product); a negative one is no index.
        int index = 0;
        if (SaveSystem::ReadIntegerValue(entry, {root, "Owned"}, 0, std::numeric_limits<int>::max(),
                                         index) == SaveSystem::MemberRead::Taken) {
            owned.insert(index);
        }
    }
    // Replaces the set only after all entries are read; duplicates in the save collapse into one.
    owned_ = std::move(owned);
}

void PetsManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}

}  // namespace Pets
