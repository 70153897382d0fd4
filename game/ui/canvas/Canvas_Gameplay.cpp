/*
 * Fills the gameplay screen: a row of character icons, the level title and the timer. Initialize
 * rebuilds the row for the given holders and resets the title to an ordinary level; SetBonusLevel
 * hides the row and switches the title, so it has to come after Initialize. The title is rebuilt
 * from bonus_ and the saved level, also on a language change. SetBonusLevel, SetTimerContainer and
 * SetTime throw when no screen exists, but skip texts and containers that are not set.
 */
#include "game/ui/canvas/Canvas_Gameplay.h"

#include <cmath>
#include <cstdio>

#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/Text.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/gameplay/BallHolder.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"
#include "game/toolkit/pool/SetPooler.h"
#include "game/ui/progress/UI_IconCharacter.h"

namespace UI::Canvas {

namespace {
// The skin a holder wears now.
const CharacterSkin* WornSkin(BallHolder& holder) {
    // A default skin is used only once SkinManager is initialized. Before that a holder without a
    // skin yields null, as does one that is neither Player nor Enemy.
    const CharacterSkin* skin = nullptr;
    if (holder.GetComponent<Player>()) {
        skin = Skins::SkinManager::ActiveSkin();
        if (!skin && Skins::SkinManager::IsInitialized()) skin = &Skins::SkinManager::DefaultSkin();
    } else if (const Enemy* enemy = holder.GetComponent<Enemy>()) {
        skin = enemy->Skin();
        if (!skin && Skins::SkinManager::IsInitialized())
            skin = &Skins::SkinManager::DefaultEnemySkin();
    }
    return skin;
}
}  // namespace

void Canvas_Gameplay::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("levelText", levelText);
    v.Field("timerText", timerText);
    v.Field("timerContainer", timerContainer);
    v.Field("containerPlayers", containerPlayers);
    v.Field("iconContainer", iconContainer);
    v.Field("iconsPool", iconsPool);
}

void Canvas_Gameplay::Awake() {
    CanvasSingleton::Awake();
    language_ = {engine::Localization::LanguageChanged(),
                 [this](const engine::LanguageInfo&) { UpdateTitle(); }};
}

Canvas_Gameplay& Canvas_Gameplay::Require() {
    Canvas_Gameplay* screen = Instance();
    if (!screen) throw engine::GameError("Canvas_Gameplay: no instance of the screen");
    return *screen;
}

void Canvas_Gameplay::Initialize(const std::vector<BallHolder*>& players) {
    Pooling::Poolers::SetPooler* pool = iconsPool.Get();
    if (pool) {
        // Collection returns a copy, so Enqueue can take entries off the pool's record during the
        // loop. The icons still out go back before new ones are taken.
        for (Poolable* p : pool->Collection()) pool->Enqueue(p);
    }
    characterList_.clear();
    engine::Transform* parent = iconContainer.Get();
    if (!parent && containerPlayers) parent = &containerPlayers->transform();
    if (pool && parent) {
        for (BallHolder* holder : players) {
            if (!holder) continue;
            Poolable* item = pool->DequeueAt(parent, true);
            auto* icon = item ? item->GetComponent<UI::UI_IconCharacter>() : nullptr;
            // A failed dequeue or an object without the icon component costs this holder its icon,
            // not the whole row.
            if (!icon) continue;
            holder->SetIcon(icon);
            // A skin without its own head picture shows the plain head in the skin's colour.
            const CharacterSkin* skin = WornSkin(*holder);
            if (skin && !skin->IconHead().empty()) {
                icon->Initialize(skin->IconHead());
            } else {
                // With no skin at all the placeholder is tinted white.
                icon->Initialize("ui/skin_placeholder",
                                 skin ? skin->color : engine::Color{1, 1, 1, 1});
            }
            characterList_.emplace_back(icon);
        }
    }
    if (engine::GameObject* row = containerPlayers.Get()) row->SetActive(true);
    bonus_ = false;
    UpdateTitle();
}

void Canvas_Gameplay::SetBonusLevel() {
    Canvas_Gameplay& self = Require();
    if (engine::GameObject* row = self.containerPlayers.Get()) row->SetActive(false);
    self.bonus_ = true;
    self.UpdateTitle();
}

void Canvas_Gameplay::UpdateTitle() {
    engine::Text* text = levelText.Get();
    if (!text) return;
    // The stored level counts from 0: a stored 4 reads 5, and 1 is shown while the game data is
    // not initialized.
    const std::string number =
        bonus_ ? engine::Localization::Get("bonus")
               : std::to_string(
                     (GameDataManager::IsInitialized() ? GameDataManager::CurrentLevel() : 0) + 1);
    text->SetText(engine::Localization::Get("level") + " " + number);
}

void Canvas_Gameplay::SetTimerContainer(AnimatedContainer::Order order) {
    if (AnimatedContainer* panel = Require().timerContainer.Get()) panel->Execute(order, nullptr);
}

void Canvas_Gameplay::SetTime(float seconds) {
    if (engine::Text* text = Require().timerText.Get()) text->SetText(FormatTime(seconds));
}

std::string Canvas_Gameplay::FormatTime(float seconds) {
    // NaN is replaced first because clamp would let it through. The clamp then turns negatives
    // into 0 and infinity into the upper bound, so llround gets a finite value within range.
    double s = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
    s = std::clamp(s, 0.0, 9'999'999.0);
    // Hundredths rounded, so 27.7 reads 27:70 rather than 27:69 from the float's error.
    const long long hundredths = std::llround(s * 100.0);
    char out[64];
    // Whole seconds are not split into minutes: 65.432 gives 6543 hundredths and reads 65:43, and
    // 3.5 reads 03:50.
    std::snprintf(out, sizeof out, "<mspace=48>%02lld:%02lld</mspace>", hundredths / 100,
                  hundredths % 100);
    return out;
}

}  // namespace UI::Canvas
