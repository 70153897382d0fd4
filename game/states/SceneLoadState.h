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

    [[nodiscard]] const std::string& ScenePath() const { return scenePath_; }
    [[nodiscard]] const std::string& Id() const { return id_; }
    [[nodiscard]] bool UseScreenTransition() const { return useScreenTransition_; }

    // Covers the screen when asked, loads, then calls back and uncovers the screen.
    void Enter() override;

protected:
    void Load();
    void OnLoadDone();

    std::string scenePath_;
    GameStateMachineCore::StateCallback callback_;
    std::string id_;
    bool useScreenTransition_ = false;
};

}  // namespace GameStates
