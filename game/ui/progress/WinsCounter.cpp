/*
 * Fills a pooled row of slot images and one picture from the skin and rewards managers. Initialize
 * gathers the figures and hands them to Build, which gives every slot back to the pool before it
 * takes out the number asked for. Either manager may not be initialized yet: without the skin
 * manager the sprite name stays empty and the counter hides, without the rewards manager there are
 * no slots.
 */
#include "game/ui/progress/WinsCounter.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Image.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/SkinManager.h"
#include "game/toolkit/pool/SetPooler.h"

namespace UI {

void WinsCounter::Fields(engine::FieldVisitor& v) {
    v.Field("full", full);
    v.Field("empty", empty);
    v.Field("pool", pool);
    v.Field("buttonsContainer", buttonsContainer);
    v.Field("img", img);
}

void WinsCounter::Initialize() {
    std::string sprite;
    engine::Color tint{1, 1, 1, 1};
    if (Skins::SkinManager::IsInitialized()) {
        // -1 with every skin owned: no picture, and the counter hides.
        const int target = Skins::SkinManager::CurrentUnlockingSkinIndex();
        if (target >= 0) {
            const CharacterSkin& skin = Skins::SkinManager::Get(target);
            sprite = skin.IconBody().empty() ? std::string("ui/skin_placeholder") : skin.IconBody();
            // Without its own picture the skin shows as the plain character in its colour.
            tint = skin.IconBody().empty() ? skin.color : engine::Color{1, 1, 1, 1};
        }
    }
    int slots = 0;
    int counted = 0;
    if (GameRewardsManager::IsInitialized()) {
        slots = GameRewardsManager::Instance().winsPerSkinVideoReward;
        counted = GameRewardsManager::Instance().RemainingWinsForVideoReward();
    }
    Build(slots, counted, sprite);
    // Set after Build, which changes only the picture's sprite and leaves its colour alone.
    if (engine::Image* picture = img.Get()) picture->color = tint;
}

void WinsCounter::Build(int slots, int counted, const std::string& sprite) {
    Pooling::Poolers::SetPooler* slotPool = pool.Get();
    if (slotPool) {
        for (Poolable* p : slotPool->Collection()) slotPool->Enqueue(p);
    }
    slots_.clear();
    // Comes after the slots have gone back, so a counter that hides keeps none of them in its
    // list.
    gameObject().SetActive(!sprite.empty());
    if (sprite.empty()) return;
    if (engine::Image* picture = img.Get()) picture->sprite = sprite;
    if (!slotPool) return;
    engine::Transform* parent = buttonsContainer.Get() ? buttonsContainer.Get() : &transform();
    for (int i = 0; i < slots; ++i) {
        Poolable* item = slotPool->DequeueAt(parent, true);
        auto* slot = item ? item->GetComponent<engine::Image>() : nullptr;
        if (!slot) continue;
        // With 5 slots and `counted` 2, indices 0 and 1 get `empty` and indices 2 to 4 get `full`.
        slot->sprite = i < counted ? empty : full;
        slots_.emplace_back(slot);
    }
}

}  // namespace UI
