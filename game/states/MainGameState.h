// The one sub-state of the root, never left: it owns level selection. It loads the interface
// scene once, loads the save file, and from then on has the right scene loaded behind the
// screen transition for the main menu, an ordinary or boss level, or the bonus level.
#pragma once

#include "game/flow/GameState.h"

namespace GameStates {

class MainGameState : public GameStateMachineCore::GameState<MainGameState> {
public:
    void Enter() override;
    void Exit() override;

    // The interface scene is loaded: saves on, the save file read, then the menu or (first start)
    // level index 0 directly.
    void OnCanvasSceneLoadDone();
    // With loadScene the current level's scene is loaded first (or the bonus level, when due).
    void GoToMainMenu(bool loadScene);
    void GoToMainMenu();
    // With loadLevel the level's scene is loaded first; without, it is already loaded behind
    // the menu. A boss level asks the player first.
    void GoToGameplay(bool loadLevel);
    void GoToBonusLevel();
    // The current index is a bonus index not yet played, and no video is being recorded.
    [[nodiscard]] static bool ShouldLoadBonusLevel();

private:
    void ContinueToGameplay(bool loadLevel, bool isBossLevel);
};

}  // namespace GameStates
