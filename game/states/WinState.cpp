/*
 * Turns a won level into saved progress and a win screen. Enter records and reports the win, shows
 * the screen with its offers and then subscribes to the buttons, while Exit takes the screen down
 * and drops the subscriptions. The skin offer and the chest room run one after the other, joined
 * by callbacks that first check that this state is still the current instance.
 */
#include "game/states/WinState.h"

#include <memory>

#include "engine/platform/AnalyticsClient.h"
#include "game/characters/Player.h"
#include "game/progression/inventory/PlayerInventory.h"
#include "game/progression/rewards/GameRewardsManager.h"
#include "game/progression/skins/SkinManager.h"
#include "game/saving/GameDataManager.h"
#include "game/states/LevelNames.h"
#include "game/states/ShopState.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/Win.h"

namespace GameStates {

using UI::Canvas::Main;
using UI::Canvas::Win;

namespace {
// False until the skin manager is initialized, which holds back both the skin offer and the chest
// room.
bool AnySkinLocked() {
    return Skins::SkinManager::IsInitialized() && !Skins::SkinManager::GetNotOwnedIndexes().empty();
}
}  // namespace

void WinState::Enter() {
    GameState::Enter();  // the rewards count the win here
    GameDataManager::Save();
    // Without a user character (a bonus level) there are no collected coins.
    const Player* player = Player::Instance();
    const int coins = player ? player->GetCollectedCoins() : 0;
    // Read before AdvanceLevel, so that the event names the level just finished and not the next
    // one.
    const int current = GameDataManager::CurrentLevel();
    engine::AnalyticsClient::ProgressionEvent(
        engine::ProgressionStatus::Complete,
        isBonusLevel_ ? BonusProgressionName(current) : LevelProgressionName(current), coins);
    if (!isBonusLevel_) GameDataManager::AdvanceLevel();

    Main::SettingsBtn(false);
    Main::LevelsContainer(AnimatedContainer::Order::Open);
    if (UI::Canvas::Canvas_Gameplay::Instance()) UI::Canvas::Canvas_Gameplay::Close();
    Win::Open();
    Win::Initialize();
    Win::SetBonusLevel(isBonusLevel_);
    Win::SetRestartButton(static_cast<bool>(restart_));

    if (GameRewardsManager::IsInitialized() && GameRewardsManager::IsVideoRewardSkinReady() &&
        AnySkinLocked()) {
        Main::Close();
        // The chest room waits for the offer: the offer may unlock the skin the room would give.
        const std::weak_ptr<BaseGameState> self = weak_from_this();
        // The callback reopens the main panel even when this state has gone, because it was closed
        // just above; only the chest room depends on the state still being current.
        Win::OfferVideoRewardSkin([self] {
            Main::Open();
            const auto alive = self.lock();
            if (alive && Instance() == alive.get()) Instance()->OpenChestRoomIfDue();
        });
    } else {
        OpenChestRoomIfDue();
    }

    // These handlers capture a bare this, so the subscriptions must not outlive the state; Exit
    // resets all four.
    playRequest_ = {Win::OnPlayRequest(), [this] { Next(); }};
    menuRequest_ = {Win::OnMenuRequest(), [this] { Menu(); }};
    shopRequest_ = {Win::OnShopRequest(), [this] { OnShopRequest(); }};
    restartRequest_ = {Win::OnRestartRequest(), [this] { Restart(); }};
    // The save at the top ran before the level advanced; this one stores the new level too.
    GameDataManager::Save();
    Win::Instance()->PlayClip();
    onWin_->Invoke();
}

// Called straight from Enter when there is no skin offer, otherwise from the offer's callback. The
// locked skins are checked again because the offer may have given out the last one. With 2 keys
// nothing opens; with 3 the room does.
void WinState::OpenChestRoomIfDue() {
    if (AnySkinLocked() && Inventory::PlayerInventory::IsInitialized() &&
        Inventory::PlayerInventory::GetKeys() > 2) {
        // The room fills the screen: the level strip would cover its title while it is open.
        Main::LevelsContainer(AnimatedContainer::Order::Close);
        const std::weak_ptr<BaseGameState> self = weak_from_this();
        Win::OpenChestsClaim([self] {
            const auto alive = self.lock();
            if (alive && Instance() == alive.get()) {
                Main::LevelsContainer(AnimatedContainer::Order::Open);
            }
        });
    }
}

void WinState::Exit() {
    GameState::Exit();  // a shop sub-state leaves with it
    // The screen object may already be gone when the state leaves, hence the null check.
    if (Win* screen = Win::Instance()) screen->StopClip();
    Main::SettingsBtn(true);
    Main::LevelsContainer(AnimatedContainer::Order::Close);
    onExit_->Invoke();
    Win::Close();
    playRequest_.Reset();
    menuRequest_.Reset();
    shopRequest_.Reset();
    restartRequest_.Reset();
}

void WinState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

}  // namespace GameStates
