/*
 * Loads a scene as a chain of completion handlers: Enter closes the transition, its completion
 * runs Load, and the end of the load runs OnLoadDone. Each link goes through WhileAlive, so when
 * the state is dropped midway the remaining steps lapse. Without the transition, Enter starts the
 * load directly.
 */
#include "game/states/SceneLoadState.h"

#include <memory>

#include "game/flow/ScenesManager.h"
#include "game/states/WhileAlive.h"
#include "game/ui/canvas/ScreenTransition.h"

namespace GameStates {

using UI::Canvas::ScreenTransition;

SceneLoadState::SceneLoadState(int index, bool useScreenTransition,
                               GameStateMachineCore::StateCallback callback)
    : SceneLoadState(ScenesManager::Instance().GetLevelPath(index, true), LevelSceneId,
                     useScreenTransition, std::move(callback)) {}

SceneLoadState::SceneLoadState(std::string scenePath, std::string id, bool useScreenTransition,
                               GameStateMachineCore::StateCallback callback)
    : scenePath_(std::move(scenePath)),
      callback_(std::move(callback)),
      id_(std::move(id)),
      useScreenTransition_(useScreenTransition) {}

void SceneLoadState::Enter() {
    GameState::Enter();
    if (useScreenTransition_) {
        ScreenTransition::Close(WhileAlive(*this, [](SceneLoadState& s) { s.Load(); }));
    } else {
        Load();
    }
}

void SceneLoadState::Load() {
    ScenesManager::Instance().Load(scenePath_, id_,
                                   WhileAlive(*this, [](SceneLoadState& s) { s.OnLoadDone(); }));
}

void SceneLoadState::OnLoadDone() {
    // The callback as a rule switches the parent on, which drops this state: keep it until done.
    const auto self = shared_from_this();
    // Runs while the screen is still covered, so the switch made by the callback happens out of
    // sight; the transition opens only afterwards.
    engine::SafeInvoke(callback_);
    if (useScreenTransition_) ScreenTransition::Open();
}

}  // namespace GameStates
