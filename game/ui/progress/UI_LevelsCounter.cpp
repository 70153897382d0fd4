/*
 * Rebuilds the strip of badges for the cycle that holds the current level. Build first returns the
 * badges and links to their pools, then draws one badge per level, with links between them, and
 * sets each badge's look from its place relative to the current level.
 */
#include "game/ui/progress/UI_LevelsCounter.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/saving/GameDataManager.h"
#include "game/toolkit/pool/SetPooler.h"
#include "game/ui/progress/UI_LevelNumber.h"

namespace UI {

void UI_LevelsCounter::Fields(engine::FieldVisitor& v) {
    v.Field("numberPool", numberPool);
    v.Field("linkPool", linkPool);
    v.Field("container", container);
}

void UI_LevelsCounter::Initialize() {
    if (!GameDataManager::IsInitialized() || !GeneralGameplayManager::IsInitialized()) return;
    Build(GameDataManager::CurrentLevel(), GeneralGameplayManager::Instance().bonusLevelCycle);
}

void UI_LevelsCounter::Build(int levelIndex, int cycle) {
    Pooling::Poolers::SetPooler* numbers = numberPool.Get();
    Pooling::Poolers::SetPooler* links = linkPool.Get();
    if (numbers) {
        for (Poolable* p : numbers->Collection()) numbers->Enqueue(p);
    }
    if (links) {
        for (Poolable* p : links->Collection()) links->Enqueue(p);
    }
    numbers_.clear();
    linkCount_ = 0;
    // The old strip is already cleared by now, so a cycle of zero or less leaves it empty, and the
    // modulo below cannot divide by zero.
    if (!numbers || cycle <= 0) return;
    const int level = levelIndex < 0 ? 0 : levelIndex;
    // Level index 7 in a cycle of 5 gives k = 2: the badges count from 6, with 6 and 7 complete, 8
    // current, 9 locked and the boss icon in place of 10.
    const int k = level % cycle;  // the current level's place in its cycle
    engine::Transform* parent = container.Get() ? container.Get() : &transform();
    for (int i = 0; i < cycle; ++i) {
        Poolable* item = numbers->DequeueAt(parent, true);
        auto* number = item ? item->GetComponent<UI_LevelNumber>() : nullptr;
        if (!number) continue;
        numbers_.emplace_back(number);
        const bool last = i == cycle - 1;
        // No link follows the last badge, so a cycle of 5 has at most 4 links.
        if (links && !last && links->DequeueAt(parent, true)) ++linkCount_;
        // The number as a player counts it: level index + 1, from the cycle's first level.
        number->UseText(std::to_string(level - k + i + 1));
        if (i < k) {
            number->Set(UI_LevelNumber::State::Complete);
        } else if (last) {
            // The last badge becomes the boss even when it is the current level, because this
            // branch is tested before Current. UseIcon hides the number set above.
            number->UseIcon();
            number->Set(UI_LevelNumber::State::Boss);
        } else {
            number->Set(i == k ? UI_LevelNumber::State::Current : UI_LevelNumber::State::Locked);
        }
    }
}

}  // namespace UI
