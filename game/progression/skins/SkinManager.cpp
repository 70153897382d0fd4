/*
 * Tracks skin ownership by catalogue position and turns catalogue entries into shop products.
 * Rewards go through Unlock and purchases through a product's ClaimCallback; both add to the same
 * owned set, drop the unlock target if it was that skin, raise their own event and request an
 * auto-save. The target, the active skin and the two skin events are static, while the owned set
 * and the shop event belong to the instance. Saves name owned and active skins by id, and loading
 * maps them back to positions.
 */
#include "game/progression/skins/SkinManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/saving/GameDataManager.h"
#include "game/saving/SaveRanges.h"
#include "game/toolkit/CoreExtentions.h"

namespace Skins {

namespace {

// Turns an unset reference into an error naming it, such as "SkinManager: defaultSkin is not set",
// instead of a null dereference.
CharacterSkin& Deref(const engine::Ref<CharacterSkin>& skin, const char* what) {
    if (!skin) throw engine::GameError(std::string("SkinManager: ") + what + " is not set");
    return *skin;
}

}  // namespace

SkinManager::~SkinManager() {
    if (engine::Engine::HasCurrent()) GameDataManager::Unregister(*this);
}

void SkinManager::InitializeSingleton() {
    RuntimeScriptableSingleton::InitializeSingleton();
    // An unset default skin throws here, before registration. One that is set but missing from the
    // catalogue is only logged, and nothing is marked as owned.
    const int defaultIndex = IdToIndex(Deref(defaultSkin, "defaultSkin").Id());
    if (defaultIndex >= 0) ownedIndexes_.insert(defaultIndex);
    GameDataManager::Register(*this);
}

void SkinManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("skins", skins);
    v.Field("defaultSkin", defaultSkin);
    v.Field("defaultEnemySkin", defaultEnemySkin);
}

CharacterSkin& SkinManager::DefaultSkin() {
    return Deref(Instance().defaultSkin, "defaultSkin");
}

CharacterSkin& SkinManager::DefaultEnemySkin() {
    return Deref(Instance().defaultEnemySkin, "defaultEnemySkin");
}

// Draws from the whole catalogue, owned or locked.
CharacterSkin& SkinManager::GetRandom() {
    return Deref(CoreExtentions::GetRandom(Instance().skins), "a catalogue entry");
}

void SkinManager::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        throw engine::GameError("Skin index " + std::to_string(index) +
                                " is outside the catalogue (" + std::to_string(skins.size()) +
                                " skins)");
    }
}

CharacterSkin& SkinManager::Get(int index) {
    SkinManager& self = Instance();
    self.CheckIndex(index);
    return Deref(self.skins[static_cast<std::size_t>(index)], "a catalogue entry");
}

int SkinManager::IdToIndex(const std::string& id) {
    // A hit is returned without looking at the catalogue again, so `skins` must keep its order
    // once ids have been looked up.
    if (auto it = idToIndex_.find(id); it != idToIndex_.end()) return it->second;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Unset entries are passed over, and of two skins sharing an id the first wins.
        if (skins[i] && skins[i]->Id() == id) {
            idToIndex_[id] = static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    engine::Log::Error("Index of skin with " + id + " not found");
    return -1;
}

int SkinManager::IndexOf(const CharacterSkin& skin) const {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Compares addresses, not ids: another object with the same id does not count as this
        // catalogue entry.
        if (skins[i].Get() == &skin) return static_cast<int>(i);
    }
    throw engine::GameError("SkinManager: skin " + skin.Id() + " is not in the catalogue");
}

int SkinManager::CurrentUnlockingSkinIndex() {
    // A stored target may have been bought or won since it was drawn (or loaded): an owned
    // target would be offered again, so it is drawn anew.
    const int target = *currentUnlockingSkinIndex_;
    if (target < 0 || IsOwned(target)) ResetCurrentUnlockingSkinIndex();
    return *currentUnlockingSkinIndex_;
}

void SkinManager::ResetCurrentUnlockingSkinIndex() {
    const std::vector<int> locked = GetNotOwnedIndexes();
    // With four skins and 0 and 2 owned, the draw is between 1 and 3. The empty case is handled
    // first because there is nothing to draw from.
    currentUnlockingSkinIndex_ = locked.empty() ? -1 : CoreExtentions::GetRandom(locked);
}

std::vector<int> SkinManager::GetNotOwnedIndexes() {
    const SkinManager& self = Instance();
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(self.skins.size()); ++i) {
        // Goes by position alone, so the result is in ascending catalogue order and an unset entry
        // counts as locked.
        if (!self.ownedIndexes_.count(i)) indexes.push_back(i);
    }
    return indexes;
}

std::vector<CharacterSkin*> SkinManager::GetNotOwned() {
    std::vector<CharacterSkin*> list;
    for (int index : GetNotOwnedIndexes()) list.push_back(&Get(index));
    return list;
}

CharacterSkin& SkinManager::GetRandomNotOwned() {
    return *CoreExtentions::GetRandom(GetNotOwned());
}

void SkinManager::Unlock(int selectedSkinIndex) {
    SkinManager& self = Instance();
    CharacterSkin& skin = Get(selectedSkinIndex);  // checks the index before anything changes
    // Must run before the insert: once the skin is owned, reading the target would replace it with
    // a new draw and the comparison could not match. If no target was stored, this read draws one,
    // and it is cleared too if it happens to be this skin.
    if (selectedSkinIndex == CurrentUnlockingSkinIndex()) currentUnlockingSkinIndex_ = -1;
    self.ownedIndexes_.insert(selectedSkinIndex);
    // Raised after the insert, so handlers already see the skin as owned. Unlocking an owned skin
    // again leaves the set unchanged but still raises this.
    onSkinUnlocked_->Invoke(skin);
    GameDataManager::RequestAutoSave();
}

void SkinManager::Unlock(CharacterSkin& skin, bool equipAfter) {
    // A skin outside the catalogue throws in IndexOf, before it is unlocked or equipped.
    Unlock(Instance().IndexOf(skin));
    if (equipAfter) SetActiveSkin(&skin);
}

void SkinManager::SetActiveSkin(CharacterSkin* skin) {
    // Stored before the event, so handlers that read ActiveSkin() get the new one. Ownership is
    // not checked, and null or the same skin raises the event as well.
    activeSkin_ = skin;
    onSkinSelected_->Invoke(skin);
}

std::vector<Product> SkinManager::GetProducts() {
    std::vector<Product> products;
    for (int i = 0; i < static_cast<int>(skins.size()); ++i) products.push_back(GetProduct(i));
    return products;
}

// The price is copied when the product is built, while ownership and the active skin are read at
// each call. The callbacks hold `this`, so a product must not be used after the manager is gone.
Product SkinManager::GetProduct(int index) {
    CheckIndex(index);
    CharacterSkin& skin = Deref(skins[static_cast<std::size_t>(index)], "a catalogue entry");
    const int price = skin.price;
    Product product;
    product.name = skin.Id();
    product.icon = skin.iconBody;
    product.cost = price;
    product.CanBuyCallback = [price] { return Inventory::PlayerInventory::GetCoin() >= price; };
    // Does not check the balance itself; Product::TryBuy asks CanBuyCallback first.
    product.ClaimCallback = [this, index, price] {
        Inventory::PlayerInventory::Modify(Inventory::PlayerInventory::CoinId(), -price, false);
        // Reads the stored target directly, unlike Unlock, so a purchase never draws a new one.
        if (*currentUnlockingSkinIndex_ == index) currentUnlockingSkinIndex_ = -1;
        ownedIndexes_.insert(index);
        onProductsUpdate_.Invoke();
        GameDataManager::RequestAutoSave();
    };
    product.IsOwnedCallback = [this, index] { return ownedIndexes_.count(index) > 0; };
    product.IsEquippedCallback = [this, index] {
        // The null test comes first because no skin may be active.
        return ActiveSkin() != nullptr && IdToIndex(ActiveSkin()->Id()) == index;
    };
    product.EquipCallback = [index] { SetActiveSkin(index); };
    return product;
}

SkinManager::Json SkinManager::GetSave() {
    Json owned = Json::array();
    for (int index : ownedIndexes_) {
        // Positions without a catalogue entry have no id to write and are left out.
        if (index >= 0 && index < static_cast<int>(skins.size()) &&
            skins[static_cast<std::size_t>(index)]) {
            owned.push_back(skins[static_cast<std::size_t>(index)]->Id());
        }
    }
    Json json = Json::object();
    json["OwnedIds"] = std::move(owned);
    // This member holds a catalogue index, not an id, so reordering the catalogue changes which
    // skin it means. Reading it may draw a target, so saving can set one.
    json["CurrentUnlockSkinId"] = CurrentUnlockingSkinIndex();
    if (ActiveSkin()) json["Active"] = ActiveSkin()->Id();
    return json;
}

void SkinManager::Load(const Json& data) {
    // A target outside the catalogue (it shrank since the save) would be an invalid index for
    // every reader; -1 lets the next read draw a new one.
    int target = -1;
    // With six skins the accepted range is -1 to 5. A save without this member leaves the present
    // target as it is.
    if (SaveSystem::ReadInteger(data, "CurrentUnlockSkinId", {RootKey(), "CurrentUnlockSkinId"}, -1,
                                static_cast<int>(skins.size()) - 1, target,
                                SaveSystem::IntegerForm::AnyNumber) !=
        SaveSystem::MemberRead::Absent) {
        currentUnlockingSkinIndex_ = target;
    }
    if (auto it = data.find("OwnedIds"); it != data.end() && it->is_array()) {
        // The saved list replaces the owned set rather than adding to it; without an array the set
        // stays untouched.
        ownedIndexes_.clear();
        for (const Json& entry : *it) {
            if (!entry.is_string()) continue;
            const std::string id = entry.get<std::string>();
            const int index = IdToIndex(id);
            if (index == -1) {
                engine::Log::Error("Index of Skin with ID:" + id + " not found");
                // An id no longer in the catalogue costs only that entry; the rest still load.
                continue;
            }
            ownedIndexes_.insert(index);
        }
    }
    if (auto it = data.find("Active"); it != data.end() && it->is_string()) {
        const int index = IdToIndex(it->get<std::string>());
        // Goes through the normal setter, so loading raises OnSkinSelected. A missing or unknown
        // id keeps the skin that was active before.
        if (index != -1) SetActiveSkin(index);
    }
}

void SkinManager::UpdateSaveData(Json&) {
    SaveSystem::ThrowNotImplemented();
}

}  // namespace Skins
