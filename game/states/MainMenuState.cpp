#include "game/states/MainMenuState.h"

#include <memory>

#include "game/states/SettingState.h"
#include "game/states/ShopState.h"
#include "game/states/WhileAlive.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/ScreenTransition.h"

namespace GameStates {

using UI::Canvas::ScreenTransition;

void MainMenuState::OnShopRequest() {
    ShopState::ToggleFor(*this);
}

void MainMenuState::Enter() {
    GameState::Enter();
    UI::Canvas::MainMenu::Open();
    // The camera's menu mode and hiding the joystick join here with the camera and the joystick.
    ScreenTransition::Open();
    UI::Canvas::Main::LevelsContainer(AnimatedContainer::Order::Open);
    SubscribeOpenSettings();
    playRequest_ = {UI::Canvas::MainMenu::OnPlayRequest(),
                    WhileAlive(*this, [](MainMenuState& s) { s.GoToGameplay(); })};
    shopRequest_ = {UI::Canvas::MainMenu::OnShopRequest(),
                    WhileAlive(*this, [](MainMenuState& s) { s.OnShopRequest(); })};
}

void MainMenuState::Exit() {
    UI::Canvas::MainMenu::Close();
    UI::Canvas::Main::LevelsContainer(AnimatedContainer::Order::Close);
    settingsRequest_.Reset();
    playRequest_.Reset();
    shopRequest_.Reset();
    GameState::Exit();
}

void MainMenuState::SubscribeOpenSettings() {
    settingsRequest_ = {UI::Canvas::Main::OnSettingsRequest(),
                        WhileAlive(*this, [](MainMenuState& s) { s.OpenSettings(); })};
}

void MainMenuState::GoToGameplay() {
    mainGameState_->GoToGameplay(false);
}

void MainMenuState::OpenSettings() {
    // A second press cannot open a second settings state. The button stays subscribed: the
    // settings may also end without their close (the shop replaces them), and the next press
    // must open them again.
    if (SettingState::Instance()) return;
    SwitchState(std::make_shared<SettingState>([this] { CloseSettings(); }));
}

void MainMenuState::CloseSettings() {
    ExitSubState();
}

void MainMenuState::GoToBonusLevel() {
    mainGameState_->GoToBonusLevel();
}

}  // namespace GameStates
