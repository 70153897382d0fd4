/*
 * Carries a level from entry to its outcome and hands control back to the main game state. Enter
 * subscribes to deaths, the update event and the joystick, and each callback captures this state,
 * so Exit drops the subscriptions again. Deaths reach OnAnyDead, which picks GoToWin or GoToLose;
 * both run GameplayEnd before they switch to the end state, and decided_ lets the first outcome
 * stand. The opening coroutine runs beside all this and is stopped as soon as the level is decided
 * or left.
 */
#include "game/states/GameplayState.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsClient.h"
#include "game/bases/GlobalUpdate.h"
#include "game/characters/Enemy.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/flow/ScenesManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallHolder.h"
#include "game/gameplay/DogHouse.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/Killable.h"
#include "game/gameplay/Monster.h"
#include "game/gameplay/MonsterPortal.h"
#include "game/gameplay/camera/CameraController.h"
#include "game/gameplay/camera/CameraTarget.h"
#include "game/saving/GameDataManager.h"
#include "game/services/audio/MainThemePlayer.h"
#include "game/states/LoseState.h"
#include "game/states/PauseState.h"
#include "game/states/PlayingState.h"
#include "game/states/WinState.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Tutorial.h"

namespace GameStates {

namespace {
// Turns the zero-based index into a name counted from one: index 11 gives "Level_0012". The
// padding is a minimum width, so larger numbers grow longer but still fit the buffer.
std::string LevelName(int levelIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_%04d", levelIndex + 1);
    return name;
}
}  // namespace

engine::Event<>& GameplayState::OnGameplayStart() {
    return GameplayEvents::OnGameplayStart();
}
engine::Event<>& GameplayState::OnGameplayEnd() {
    return GameplayEvents::OnGameplayEnd();
}
engine::Event<>& GameplayState::OnBossLevel() {
    return GameplayEvents::OnBossLevel();
}
int GameplayState::ActiveLevelIndex() {
    return GameplayEvents::ActiveLevelIndex();
}
// An index equal to the level count is already past the list: with 20 levels, 0 to 19 are listed
// and 20 is a loop level.
bool GameplayState::IsLoopLevel() {
    return ActiveLevelIndex() >= static_cast<int>(ScenesManager::Instance().levels.size());
}
bool GameplayState::IsTutorialLevel() {
    return GameplayEvents::IsTutorialLevel();
}
// The instance test comes first, so the answer is false while there is no gameplay state, whatever
// the shared flag holds.
bool GameplayState::IsBossLevelNow() {
    return Instance() && GameplayEvents::IsBossLevel();
}

void GameplayState::Enter() {
    // Set before the base step: the monster reads it on the post-enter event.
    GameplayEvents::SetBossLevel(isBossLevel_);
    GameState::Enter();
    if (isBossLevel_) OnBossLevel().Invoke();
    // Must come before the next line, which uses the screen's instance without a null test.
    UI::Canvas::Canvas_Gameplay::Open();
    UI::Canvas::Canvas_Gameplay::Instance()->Initialize(BallHolder::Active());
    engine::Log::Info("Gameplay started > Level " + std::to_string(ActiveLevelIndex()));
    engine::AnalyticsClient::ProgressionEvent(engine::ProgressionStatus::Start,
                                              LevelName(ActiveLevelIndex()));
    // Raised before the playing sub-state is made and before this state listens for deaths, so
    // handlers cannot count on either.
    OnGameplayStart().Invoke();
    if (MainThemePlayer* theme = MainThemePlayer::Instance()) theme->Play();
    if (Ball* ball = Ball::Instance()) ball->SetBossOrNot(isBossLevel_);
    GoToPlaying();
    CameraController::Gameplay();
    JoystickManager* joystick = JoystickManager::Instance();
    if (joystick) joystick->gameObject().SetActive(true);
    anyDead_ = {Killable::OnAnyDead(), [this](Killable* k) { OnAnyDead(k); }};
    update_ = {GlobalUpdate::OnUpdateEvent(), [this] {
                   // Development shortcut: Space wins the level.
                   if (engine::Input::GetKey("space")) AutoWin();
               }};
    if (joystick) {
        joystickMove_ = {joystick->OnJoystickMove,
                         [this](engine::Vector3 direction) { OnJoystickMove(direction); }};
    }
}

// One-shot: the subscription goes before the coroutine starts, so later moves cannot start the
// sequence again. The routine is kept in startRoutine_, where StopOpening can reach it.
void GameplayState::OnJoystickMove(engine::Vector3 /*direction*/) {
    joystickMove_.Reset();
    CoreExtentions::PlayCoroutine(Proxy(), startRoutine_, [this] { return OpeningSequence(); });
}

// The waits add up in order. With a portal delay of 1 s and a ball delay of 2 s, the ball appears
// after 3 s on a boss level and after 2 s on an ordinary one. The monster comes only after the
// tutorial's shot or the fixed delay, and after the dog house animation where there is one.
engine::Routine GameplayState::OpeningSequence() {
    const auto& tunables = GeneralGameplayManager::Instance();
    // Level objects by weak reference: the level may be left while the sequence waits.
    const engine::Ref<MonsterPortal> portal(MonsterPortal::Current());
    if (isBossLevel_) {
        co_await engine::WaitForSeconds{tunables.delayToStartPortal};
        if (MonsterPortal* p = portal.Get()) p->OpenPortal();
    }
    co_await engine::WaitForSeconds{tunables.ballAppearDelay};
    Ball::InitializeGameplay(IsBossLevelNow());
    if (IsTutorialLevel()) {
        // Cleared before subscribing, so a shot noted earlier cannot end the wait below.
        userShot_ = false;
        if (BallHolder* player = BallHolder::PlayerHolder()) {
            shotWait_ = {player->OnShoot, [this] { userShot_ = true; }};
        }
        engine::WaitUntil shot{[this] { return userShot_; }};
        co_await shot;
        shotWait_.Reset();
    } else {
        co_await engine::WaitForSeconds{isBossLevel_ ? tunables.delayToMonsterBoss
                                                     : tunables.delayToMonsterNormal};
    }
    if (!isBossLevel_) {
        const engine::Ref<DogHouse> house(DogHouse::Current());
        if (DogHouse* h = house.Get()) {
            h->BeginAnimation();
            // The duration is read before the coroutine suspends, and h is not used after the
            // wait, so the house may disappear meanwhile.
            co_await engine::WaitForSeconds{h->GetAnimationDuration()};
        }
    }
    Monster::InitializeGameplay();
    co_await engine::WaitForSeconds{tunables.monsterWaitBeforeStartChasing};
    if (MonsterPortal* p = portal.Get()) p->ClosePortal();
}

// Weighs one death. The player's own death is tested before the empty enemy list, so it is a loss
// even when no enemy is left. If the player dies while two enemies remain, the survivor block is
// skipped and the level is lost at once.
void GameplayState::OnAnyDead(Killable* killable) {
    const auto& active = BallHolder::Active();
    if (active.size() == 1) {
        // The last one standing strikes the victory pose and the camera turns to it.
        BallHolder* survivor = active.front();
        if (Enemy* enemy = survivor->GetComponent<Enemy>()) {
            enemy->Win();
            CameraController::ClearTargets();
            if (auto* target = survivor->GetComponent<CameraTarget>()) {
                CameraController::AddTarget(*target);
            }
        }
        CameraController::Win(&survivor->transform());
        if (Monster* monster = Monster::Instance()) monster->StopAll();
        // With one holder left, later deaths need no weighing; the current one still goes on to
        // the win or lose test below.
        anyDead_.Reset();
    }
    const BallHolder* player = BallHolder::PlayerHolder();
    if (player && player->killable.Get() == killable) {
        GoToLose();
    } else if (Enemy::AllActive().empty()) {
        GoToWin();
    }
}

// Kills the enemies instead of calling GoToWin, so the outcome is still reached through OnAnyDead.
void GameplayState::AutoWin() {
    // A copy: every death takes its enemy out of the live list.
    const std::vector<Enemy*> enemies = Enemy::AllActive();
    // Weak references, because handlers run by one kill may remove other objects; each life is
    // looked up and tested again just before its turn.
    std::vector<engine::Ref<Killable>> lives;
    lives.reserve(enemies.size());
    for (Enemy* e : enemies) lives.emplace_back(e->killable.Get());
    for (const auto& life : lives) {
        if (Killable* k = life.Get(); k && k->IsAlive()) k->Kill();
    }
}

// Runs both when the level is decided and when it is left. Dropping joystickMove_ matters if the
// player has not moved yet: a first move after the decision would otherwise start the sequence.
void GameplayState::StopOpening() {
    startRoutine_.Stop();
    shotWait_.Reset();
    joystickMove_.Reset();
}

// Shared by both outcomes. The flag is set before OnGameplayEnd is raised, so a handler that leads
// back to GoToWin or GoToLose returns at once.
void GameplayState::GameplayEnd() {
    // The level is decided: nothing of the opening sequence may follow.
    decided_ = true;
    StopOpening();
    const Player* player = Player::Instance();
    engine::AnalyticsClient::ResourceEvent(engine::ResourceFlow::Source, "coin",
                                           player ? player->GetCollectedCoins() : 0, "level_end",
                                           "pickup_coins");
    if (MainThemePlayer* theme = MainThemePlayer::Instance()) theme->Stop();
    OnGameplayEnd().Invoke();
}

void GameplayState::GoToWin() {
    if (decided_) return;
    GameplayEnd();
    SwitchState(std::make_shared<WinState>(
        ActiveLevelIndex(), false, [this] { Restart(); }, [this] { BackToMainMenu(); },
        [this] { LoadNextLevel(); }));
}

void GameplayState::GoToLose() {
    if (decided_) return;
    GameplayEnd();
    SwitchState(std::make_shared<LoseState>(
        ActiveLevelIndex(), [this] { Restart(); }, [this] { BackToMainMenu(); },
        [this] { Skip(); }));
}

// Pause and playing replace each other as the sub-state, each built with a callback that switches
// to the other.
void GameplayState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void GameplayState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

// Makes the same call as LoadNextLevel: the level that loads depends on the saved index at that
// moment, not on an argument.
void GameplayState::Restart() {
    mainGameState_->GoToGameplay(true);
}

void GameplayState::LoadNextLevel() {
    mainGameState_->GoToGameplay(true);
}

void GameplayState::Skip() {
    // Must come first, since GoToGameplay reads the saved index; the lost level would load again
    // otherwise.
    GameDataManager::AdvanceLevel();
    mainGameState_->GoToGameplay(true);
}

void GameplayState::BackToMainMenu() {
    mainGameState_->GoToMainMenu(true);
}

void GameplayState::Exit() {
    GameState::Exit();
    StopOpening();
    GameDataManager::RequestAutoSave();
    if (UI::Canvas::Canvas_Gameplay::Instance()) UI::Canvas::Canvas_Gameplay::Close();
    if (UI::Canvas::Tutorial* tutorial = UI::Canvas::Tutorial::Instance()) tutorial->EndLevel();
    if (JoystickManager* joystick = JoystickManager::Instance()) {
        joystick->gameObject().SetActive(false);
    }
    anyDead_.Reset();
    update_.Reset();
    // Cleared last, so the steps above still read the boss flag of the level being left.
    GameplayEvents::SetBossLevel(false);
}

}  // namespace GameStates
