/*
 * Presents a loss for as long as the state lasts. Enter opens the lose screen before subscribing
 * to its requests and playing its clip; Exit silences the clips, closes the screen and drops the
 * subscriptions. Replay, skip and menu go out through the callbacks given at construction, while
 * the shop is toggled on this state itself.
 */
#include "game/states/LoseState.h"

#include "engine/platform/AnalyticsClient.h"
#include "game/saving/GameDataManager.h"
#include "game/states/LevelNames.h"
#include "game/states/ShopState.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Lose.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/Win.h"

namespace GameStates {

using UI::Canvas::Lose;
using UI::Canvas::Main;

void LoseState::Enter() {
    GameState::Enter();
    Main::SettingsBtn(false);
    if (UI::Canvas::Canvas_Gameplay::Instance()) UI::Canvas::Canvas_Gameplay::Close();
    Main::LevelsContainer(AnimatedContainer::Order::Open);
    Lose::Open();
    replayRequest_ = {Lose::OnReplayRequest(), [this] { Replay(); }};
    skipRequest_ = {Lose::OnSkipRequest(), [this] { Skip(); }};
    menuRequest_ = {Lose::OnMenuRequest(), [this] { Menu(); }};
    shopRequest_ = {Lose::OnShopRequest(), [this] { OnShopRequest(); }};
    // The name uses the saved index, not levelIndex_: a saved index of 4 is reported as
    // "Level_0005".
    engine::AnalyticsClient::ProgressionEvent(
        engine::ProgressionStatus::Fail, LevelProgressionName(GameDataManager::CurrentLevel()));
    // The loss sound plays here only, once per loss.
    Lose::Instance()->PlayClip();
    onLose_->Invoke();
}

void LoseState::Exit() {
    GameState::Exit();
    // The victory clip may have started when the last survivor was decided.
    if (UI::Canvas::Win* win = UI::Canvas::Win::Instance()) win->StopClip();
    onExit_->Invoke();
    // Stopped while the screen is still open, before Close below.
    if (Lose* screen = Lose::Instance()) screen->StopClip();
    Main::SettingsBtn(true);
    Main::LevelsContainer(AnimatedContainer::Order::Close);
    Lose::Close();
    replayRequest_.Reset();
    skipRequest_.Reset();
    menuRequest_.Reset();
    shopRequest_.Reset();
}

void LoseState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

}  // namespace GameStates
