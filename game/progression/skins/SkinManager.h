// The skin catalogue, which skins the user owns, which one the user's character wears, and the
// locked skin that the win counter works towards (the unlock target). Saved under the root key
// "Skins"; a source of shop products. A skin's index is its position in `skins`.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/progression/shop/IHaveProducts.h"
#include "game/progression/skins/CharacterSkin.h"
#include "game/saving/ISaveLoadAsJson.h"

namespace Skins {

class SkinManager : public RuntimeScriptableSingleton<SkinManager>,
                    public SaveSystem::ISaveLoadAsJson,
                    public IHaveProducts {
public:
    using Json = SaveSystem::Json;

    std::vector<engine::Ref<CharacterSkin>> skins;  // the catalogue
    engine::Ref<CharacterSkin> defaultSkin;         // owned by every user
    engine::Ref<CharacterSkin> defaultEnemySkin;    // computer-driven characters' first skin

    ~SkinManager() override;
    // Marks the default skin as owned and registers with the save registry.
    void InitializeSingleton() override;
    void Fields(engine::FieldVisitor& v) override;

    [[nodiscard]] static CharacterSkin& DefaultSkin();
    [[nodiscard]] static CharacterSkin& DefaultEnemySkin();
    [[nodiscard]] static CharacterSkin& GetRandom();
    // An error for an index outside the catalogue.
    [[nodiscard]] static CharacterSkin& Get(int index);
    // Index of the skin with that id, or -1 (logged; nothing cached).
    [[nodiscard]] int IdToIndex(const std::string& id);

    // The unlock target; reading it draws one among the locked skins when none is set or the
    // stored one has become owned. -1 when every skin is owned.
    [[nodiscard]] static int CurrentUnlockingSkinIndex();
    static void SetCurrentUnlockingSkinIndex(int index) { currentUnlockingSkinIndex_ = index; }
    static void ResetCurrentUnlockingSkinIndex();

    [[nodiscard]] static std::vector<int> GetNotOwnedIndexes();
    [[nodiscard]] static std::vector<CharacterSkin*> GetNotOwned();
    // Fails with "List is empty" when every skin is owned.
    [[nodiscard]] static CharacterSkin& GetRandomNotOwned();
    [[nodiscard]] static bool IsOwned(int index) {
        return Instance().ownedIndexes_.count(index) > 0;
    }

    // A skin won as a reward: owned, OnSkinUnlocked, auto-save.
    static void Unlock(int selectedSkinIndex);
    static void Unlock(CharacterSkin& skin, bool equipAfter);

    static void SetActiveSkin(int index) { SetActiveSkin(&Get(index)); }
    static void SetActiveSkin(CharacterSkin* skin);
    static void UnselectActiveSkin() { SetActiveSkin(nullptr); }
    // Null: the character keeps its default. The plain setter raises nothing.
    [[nodiscard]] static CharacterSkin* ActiveSkin() { return *activeSkin_; }
    static void SetActiveSkinSilently(CharacterSkin* skin) { activeSkin_ = skin; }

    static engine::Event<CharacterSkin*>& OnSkinSelected() { return *onSkinSelected_; }
    static engine::Event<CharacterSkin&>& OnSkinUnlocked() { return *onSkinUnlocked_; }

    [[nodiscard]] std::vector<Product> GetProducts() override;
    [[nodiscard]] Product GetProduct(int index) override;
    engine::Event<>& OnProductsUpdate() override { return onProductsUpdate_; }

    [[nodiscard]] int CurrentVersion() const override { return 0; }
    [[nodiscard]] std::string RootKey() const override { return "Skins"; }
    [[nodiscard]] Json GetSave() override;
    void Load(const Json& data) override;
    void UpdateSaveData(Json& data) override;

private:
    [[nodiscard]] int IndexOf(const CharacterSkin& skin) const;
    void CheckIndex(int index) const;

    std::set<int> ownedIndexes_;
    std::map<std::string, int> idToIndex_;
    engine::Event<> onProductsUpdate_;

    static inline engine::Static<int> currentUnlockingSkinIndex_{-1};
    static inline engine::Static<CharacterSkin*> activeSkin_{nullptr};
    static inline engine::Static<engine::Event<CharacterSkin*>> onSkinSelected_{};
    static inline engine::Static<engine::Event<CharacterSkin&>> onSkinUnlocked_{};
};

}  // namespace Skins
