// The pet catalogue and the pets the user owns, sold in the shop at a fixed 10 coins. Saved under
// the root key "Pets" by index, so reordering the catalogue changes which pets a file owns.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/progression/pets/Pet.h"
#include "game/progression/shop/IHaveProducts.h"
#include "game/saving/ISaveLoadAsJson.h"

namespace Pets {

class PetsManager : public RuntimeScriptableSingleton<PetsManager>,
                    public SaveSystem::ISaveLoadAsJson,
                    public IHaveProducts {
public:
    using Json = SaveSystem::Json;
    static constexpr int Price = 10;  // coins, every pet

    std::vector<engine::Ref<Pet>> _pets;  // the catalogue

    ~PetsManager() override;
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    // An error for an index outside the catalogue.
    [[nodiscard]] static Pet& Get(int index);
    // Index of the pet with that id, or -1 (logged; nothing cached).
    [[nodiscard]] int IdToIndex(const std::string& id);
    [[nodiscard]] static bool IsOwned(int index) { return Instance().owned_.count(index) > 0; }

    static void SetActivePet(int index) { SetActivePet(&Get(index)); }
    static void SetActivePet(Pet* pet);
    static void UnselectActiveSkin() { SetActivePet(nullptr); }
    [[nodiscard]] static Pet* ActivePet() { return *activePet_; }
    static void SetActivePetSilently(Pet* pet) { activePet_ = pet; }
    static engine::Event<Pet*>& OnPetSelected() { return *onPetSelected_; }

    // Owned, OnProductsUpdate, auto-save.
    void Unlock(int index);
    // Using a pet shows nothing yet: this only logs.
    void Equip(int localIndex);

    [[nodiscard]] std::vector<Product> GetProducts() override;
    [[nodiscard]] Product GetProduct(int index) override;
    engine::Event<>& OnProductsUpdate() override { return onProductsUpdate_; }

    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "Pets"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    std::set<int> owned_;
    std::map<std::string, int> idToIndex_;
    engine::Event<> onProductsUpdate_;

    static inline engine::Static<Pet*> activePet_{nullptr};
    static inline engine::Static<engine::Event<Pet*>> onPetSelected_{};
};

}  // namespace Pets
