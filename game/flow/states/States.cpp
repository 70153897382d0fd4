// The structural transitions of the state tree: which sub-state each state switches to by
// itself and which requests it answers. The states' own enter and exit work sits with the
// subsystems that own it.
#include <memory>

#include "game/flow/ScenesManager.h"
#include "game/flow/states/BonusLevelState.h"
#include "game/flow/states/GameplayState.h"
#include "game/flow/states/LevelUnloadState.h"
#include "game/flow/states/LoseState.h"
#include "game/flow/states/MainGameState.h"
#include "game/flow/states/MainMenuState.h"
#include "game/flow/states/PauseState.h"
#include "game/flow/states/PlayingState.h"
#include "game/flow/states/RootState.h"
#include "game/flow/states/SceneLoadState.h"
#include "game/flow/states/SettingState.h"
#include "game/flow/states/ShopState.h"
#include "game/flow/states/WinState.h"

namespace GameStates {

using GameStateMachineCore::GameStatesManager;

void RootState::Initialize() {
    root_ = std::make_shared<RootState>();
    (*root_)->Enter();
}

void RootState::AutoInitialize() {
    if (GameStatesManager::AutoInitialize()) Initialize();
}

void RootState::Enter() {
    GameState::Enter();
    engine::Log::Info("Root State");
    GoToMainGameState();
}

void RootState::GoToMainGameState() {
    SwitchState(std::make_shared<MainGameState>());
}

SceneLoadState::SceneLoadState(int index, bool useScreenTransition,
                               GameStateMachineCore::StateCallback callback)
    : SceneLoadState(ScenesManager::Instance().GetLevelPath(index, true), LevelSceneId,
                     useScreenTransition, std::move(callback)) {}

SceneLoadState::SceneLoadState(std::string scenePath, std::string id, bool useScreenTransition,
                               GameStateMachineCore::StateCallback callback)
    : _scenePath(std::move(scenePath)),
      _callback(std::move(callback)),
      _id(std::move(id)),
      _useScreenTransition(useScreenTransition) {}

void ShopState::ToggleFor(GameStateMachineCore::BaseGameState& owner) {
    if (dynamic_cast<ShopState*>(owner.CurrentState())) {
        owner.ExitSubState();
    } else {
        owner.SwitchState(std::make_shared<ShopState>(owner));
    }
}

void MainMenuState::OnSettingsRequest() {
    SwitchState(std::make_shared<SettingState>([this] { CloseSettings(); }));
}

void MainMenuState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}
void WinState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}
void LoseState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

void GameplayState::Enter() {
    GameState::Enter();
    GoToPlaying();
}

void GameplayState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void GameplayState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

void BonusLevelState::Enter() {
    GameState::Enter();
    GoToPlaying();
}

void BonusLevelState::GoToPause() {
    SwitchState(std::make_shared<PauseState>([this] { GoToPlaying(); }));
}

void BonusLevelState::GoToPlaying() {
    SwitchState(std::make_shared<PlayingState>([this] { GoToPause(); }));
}

void PauseState::Enter() {
    GameState::Enter();
    SwitchState(std::make_shared<SettingState>([this] { Resume(); }));
}

void LevelUnloadState::Enter() {
    // The state may be dropped before the unload completes; keep it until then.
    auto self = std::static_pointer_cast<LevelUnloadState>(shared_from_this());
    ScenesManager::Instance().Unload(_id, [self] { self->UnloadDone(); });
}

}  // namespace GameStates
