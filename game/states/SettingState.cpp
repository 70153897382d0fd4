/*
 * Ties the settings screen to the state's lifetime: entering opens it and listens for its close
 * request, leaving saves, stops listening and closes it.
 */
#include "game/states/SettingState.h"

#include "game/saving/GameDataManager.h"
#include "game/states/WhileAlive.h"
#include "game/ui/canvas/Settings.h"

namespace GameStates {

void SettingState::Enter() {
    GameState::Enter();
    UI::Canvas::Settings::Open();
    closeRequest_ = {UI::Canvas::Settings::OnCloseRequest(),
                     WhileAlive(*this, [](SettingState& s) { s.Close(); })};
}

void SettingState::Exit() {
    GameState::Exit();
    GameDataManager::Save();
    // Released before the screen closes, so closing it cannot send this state another request.
    closeRequest_.Reset();
    UI::Canvas::Settings::Close();
}

}  // namespace GameStates
