// A short-lived state that covers the screen while a scene loads under an id, then calls back.
#pragma once

#include <string>

#include "game/flow/GameState.h"

namespace GameStates {

class SceneLoadState : public GameStateMachineCore::GameState<SceneLoadState> {
public:
    static constexpr const char* LevelSceneId = "Level";

    // The scene of level `index` (looping over the level list), under the id "Level".
    SceneLoadState(int index, bool useScreenTransition,
                   GameStateMachineCore::StateCallback callback);
    SceneLoadState(std::string scenePath, std::string id, bool useScreenTransition,
                   GameStateMachineCore::StateCallback callback);

    [[nodiscard]] const std::string& ScenePath() const { return _scenePath; }
    [[nodiscard]] const std::string& Id() const { return _id; }
    [[nodiscard]] bool UseScreenTransition() const { return _useScreenTransition; }

    // Covers the screen when asked, loads, then calls back and uncovers the screen.
    void Enter() override;

protected:
    void Load();
    void OnLoadDone();

    std::string _scenePath;
    GameStateMachineCore::StateCallback _callback;
    std::string _id;
    bool _useScreenTransition = false;
};

}  // namespace GameStates
