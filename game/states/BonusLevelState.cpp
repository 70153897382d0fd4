/*
 * Runs a timed bonus level as a state with playing, paused and win states switched inside it. The
 * constructor builds the countdown, Enter prepares the canvas, music, joystick and palette, and
 * the global update then drives the countdown each frame. When it completes, TimerDone switches to
 * the win state, whose callbacks lead on to the menu or the next step. Exit ends the updates,
 * hides the joystick and closes the canvas.
 */
#include "game/states/BonusLevelState.h"

#include <memory>

#include "engine/core/GameError.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "game/bases/GlobalUpdate.h"
#include "game/characters/JoystickManager.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/saving/GameDataManager.h"
#include "game/services/audio/MainThemePlayer.h"
#include "game/stages/StagesPalettesManager.h"
#include "game/states/LevelNames.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"
#include "game/states/WinState.h"
#include "game/ui/canvas/Canvas_Gameplay.h"

namespace GameStates {

using UI::Canvas::Canvas_Gameplay;

BonusLevelState::BonusLevelState(GameStateMachineCore::StateCallback menu,
                                 GameStateMachineCore::StateCallback next)
    : menu_(std::move(menu)), next_(std::move(next)) {
    const float duration = GeneralGameplayManager::Instance().bonusLevelDuration;
    // Written as a negated comparison so that a NaN duration is rejected along with zero and
    // negative ones.
    if (!(duration > 0)) {
        throw engine::GameError("BonusLevelState: bonusLevelDuration must be greater than 0 (is " +
                                std::to_string(duration) + ")");
    }
    timer_ = std::make_unique<AutoCountdown>(duration, false);
    timerDone_ = {timer_->OnCompleted, [this] { TimerDone(); }};
}

void BonusLevelState::Enter() {
    GameState::Enter();
    const int current = GameDataManager::CurrentLevel();
    GameDataManager::SetBonusLevel(current);
    // Has to come before the other canvas calls: Instance() is dereferenced below without a null
    // check.
    Canvas_Gameplay::Open();
    Canvas_Gameplay::SetTimerContainer(AnimatedContainer::Order::Open);
    Canvas_Gameplay::Instance()->Initialize(BallHolder::Active());
    Canvas_Gameplay::SetBonusLevel();
    Canvas_Gameplay::SetTime(timer_->CountdownValue());
    engine::Log::Info("Bonus level started");
    engine::AnalyticsClient::ProgressionEvent(engine::ProgressionStatus::Start,
                                              BonusProgressionName(current));
    if (MainThemePlayer* theme = MainThemePlayer::Instance()) theme->Play();
    GoToPlaying();
    CameraController::Gameplay();
    if (JoystickManager* joystick = JoystickManager::Instance()) {
        joystick->gameObject().SetActive(true);
    }
    // The bonus level has its own look over whatever its scene's controller applied.
    if (StagesPalettesManager::IsInitialized()) {
        if (StagePreset* palette = StagesPalettesManager::Instance().bonusLevelPalette.Get()) {
            StagesPalettesManager::Apply(*palette);
        }
    }
    update_ = {GlobalUpdate::OnUpdateEvent(), [this] { OnUpdate(); }};
    // Comes after SetBonusLevel, so the save includes the bonus level recorded above.
    GameDataManager::Save();
}

void BonusLevelState::OnUpdate() {
    // The countdown runs on game time and stands still while paused.
    if (!PauseState::Instance()) timer_->Tick(engine::Time::deltaTime());
    if (Canvas_Gameplay::Instance()) Canvas_Gameplay::SetTime(timer_->CountdownValue());
    // Development shortcut: Space ends the bonus level at once.
    if (engine::Input::GetKeyDown("space")) timer_->Tick(timer_->CountdownValue());
}

void BonusLevelState::TimerDone() {
    if (MainThemePlayer* theme = MainThemePlayer::Instance()) theme->Stop();
    if (Canvas_Gameplay::Instance()) {
        Canvas_Gameplay::SetTime(0);
        Canvas_Gameplay::SetTimerContainer(AnimatedContainer::Order::Close);
    }
    // The callbacks capture this state and use its menu_ and next_, so it must still exist when
    // the win state calls them.
    SwitchState(std::make_shared<WinState>(
        GameDataManager::CurrentLevel(), true, nullptr,
        [this] { InvokeKeepingAlive(*this, menu_); },
        [this] { InvokeKeepingAlive(*this, next_); }));
}

// Pause and playing lead back to each other through their callbacks, with a new state object at
// each switch. The timer belongs to this state, so the remaining time survives the changes.
void BonusLevelState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void BonusLevelState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

void BonusLevelState::Exit() {
    GameState::Exit();
    // Dropped first, so that no further OnUpdate ticks the timer or writes to the canvas once the
    // level is left.
    update_.Reset();
    if (JoystickManager* joystick = JoystickManager::Instance()) {
        joystick->gameObject().SetActive(false);
    }
    if (Canvas_Gameplay::Instance()) Canvas_Gameplay::Close();
}

}  // namespace GameStates
