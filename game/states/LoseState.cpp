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
    _replayRequest = {Lose::OnReplayRequest(), [this] { Replay(); }};
    _skipRequest = {Lose::OnSkipRequest(), [this] { Skip(); }};
    _menuRequest = {Lose::OnMenuRequest(), [this] { Menu(); }};
    _shopRequest = {Lose::OnShopRequest(), [this] { OnShopRequest(); }};
    engine::AnalyticsClient::ProgressionEvent(
        engine::ProgressionStatus::Fail, LevelProgressionName(GameDataManager::CurrentLevel()));
    // The loss sound plays here only, once per loss.
    Lose::Instance()->PlayClip();
    _onLose->Invoke();
}

void LoseState::Exit() {
    GameState::Exit();
    // The victory clip may have started when the last survivor was decided.
    if (UI::Canvas::Win* win = UI::Canvas::Win::Instance()) win->StopClip();
    _onExit->Invoke();
    if (Lose* screen = Lose::Instance()) screen->StopClip();
    Main::SettingsBtn(true);
    Main::LevelsContainer(AnimatedContainer::Order::Close);
    Lose::Close();
    _replayRequest.Reset();
    _skipRequest.Reset();
    _menuRequest.Reset();
    _shopRequest.Reset();
}

void LoseState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

}  // namespace GameStates
