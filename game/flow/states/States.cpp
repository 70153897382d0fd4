// The structural transitions of the state tree: which sub-state each state switches to by
// itself and which requests it answers. The states' own enter and exit work sits with the
// subsystems that own it.
#include <memory>

#include "engine/core/Log.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/progression/saving/GameDataManager.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/ScreenTransition.h"
#include "game/ui/canvas/Settings.h"
#include "game/ui/canvas/Shop.h"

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

using UI::Canvas::ScreenTransition;

namespace {
// A handler that calls `f` on the state while it lives: the state may be dropped while a
// screen event is being raised, and a weak reference keeps that from touching a freed state.
template <class S, class F>
std::function<void()> WhileAlive(S& state, F f) {
    // The state must already be owned by a shared_ptr, as it is in Enter; in a constructor the
    // weak reference would be empty and the handler would silently do nothing.
    std::weak_ptr<GameStateMachineCore::BaseGameState> weak = state.weak_from_this();
    return [weak, f] {
        // The locked pointer also keeps the state alive while f runs, even if f makes the parent
        // drop it. The static_cast relies on S being the state's real type.
        if (auto alive = weak.lock()) f(static_cast<S&>(*alive));
    };
}
}  // namespace

void RootState::Initialize() {
    // Owned by root_ before it is entered, since entering already switches to the first sub-state.
    // A repeated call replaces the earlier root.
    root_ = std::make_shared<RootState>();
    (*root_)->Enter();
}

void RootState::AutoInitialize() {
    // When the manager answers no, nothing starts here and a RootStateInitializer in a scene can
    // do it.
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

// Looks the path up with looping on, so a level number past the end of the list replays earlier
// scenes: with 10 levels, index 12 loads entry 2. An empty list throws from GetLevelPath.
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
    // The same request opens and closes the shop. With no sub-state the cast gives null, so the
    // shop opens.
    if (dynamic_cast<ShopState*>(owner.CurrentState())) {
        owner.ExitSubState();
    } else {
        owner.SwitchState(std::make_shared<ShopState>(owner));
    }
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

// GoToPause and GoToPlaying hand each other over as callbacks, so the pause and playing states can
// ask for the switch without knowing their parent. The bonus level below works the same way.
// Capturing the bare pointer relies on the sub-state not outliving its parent.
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
    // The pause is shown as the settings screen: its close callback is Resume, so closing the
    // settings is what asks to go on playing.
    SwitchState(std::make_shared<SettingState>([this] { Resume(); }));
}

void LevelUnloadState::Enter() {
    // The state may be dropped before the unload completes; keep it until then.
    auto self = std::static_pointer_cast<LevelUnloadState>(shared_from_this());
    // A strong reference, unlike the weak one in WhileAlive, because UnloadDone has to run even
    // when the tree has moved on. Unload throws if no scene is held under the id.
    ScenesManager::Instance().Unload(_id, [self] { self->UnloadDone(); });
}

// ---------------------------------------------------------------------------------------------
// MainGameState

void MainGameState::Enter() {
    GameState::Enter();
    // The game's start: nothing is on screen yet for the curtain to cover, so it starts closed
    // and the interface loads behind it at once.
    ScreenTransition::Initialize();
    // The interface gets its own id, so later loads under the level id replace the level scene and
    // leave the interface loaded.
    SwitchState(std::make_shared<SceneLoadState>(ScenesManager::Instance().canvas, "UI", false,
                                                 [this] { OnCanvasSceneLoadDone(); }));
}

void MainGameState::Exit() {
    GameState::Exit();
    UI::Canvas::Main::Close();
}

void MainGameState::OnCanvasSceneLoadDone() {
    GameDataManager::SetIsAutoSaveEnabled(true);
    // The saved data has to be loaded before CurrentLevel is asked, as the level decides the
    // route: 0 goes straight into play, anything else to the main menu.
    GameDataManager::Load();
    if (GameDataManager::CurrentLevel() != 0) {
        GoToMainMenu(true);
    } else {
        engine::Log::Info("First time autoplay");
        GoToGameplay(true);
    }
    UI::Canvas::Main::Open();
}

// True while the bonus for the current level is still due. If level 10 is a bonus level, a
// CurrentBonusLevel of 0 gives true and one of 10 gives false. The ways out of the bonus level
// lead back through this check, so that number must have caught up by then or the bonus level
// loads again. Recording a video turns the bonus off.
bool MainGameState::ShouldLoadBonusLevel() {
    const int current = GameDataManager::CurrentLevel();
    return GeneralGameplayManager::IsBonusLevel(current) &&
           GameDataManager::CurrentBonusLevel() < current &&
           !GeneralGameplayManager::Instance().isRecordingVideo;
}

// Without loadScene the menu opens over the scene already there. With it, a bonus level that is
// due goes first; otherwise the current level's scene is loaded and the menu follows when the load
// is done.
void MainGameState::GoToMainMenu(bool loadScene) {
    if (!loadScene) {
        GoToMainMenu();
    } else if (ShouldLoadBonusLevel()) {
        GoToBonusLevel();
    } else {
        SwitchState(std::make_shared<SceneLoadState>(GameDataManager::CurrentLevel(), true,
                                                     [this] { GoToMainMenu(); }));
    }
}

void MainGameState::GoToMainMenu() {
    SwitchState(std::make_shared<MainMenuState>(*this));
}

// Checks in order for a due bonus level, then a boss offer, then plain play. The bonus branch
// ignores loadLevel, since it loads a scene of its own.
void MainGameState::GoToGameplay(bool loadLevel) {
    if (ShouldLoadBonusLevel()) {
        GoToBonusLevel();
        return;
    }
    const int current = GameDataManager::CurrentLevel();
    // Asks about the number after the stored one: at stored level 4 the question is whether 5 is a
    // boss level. Level 0 is left out, so a first start is not held up by the offer.
    if (current != 0 && GeneralGameplayManager::IsBossLevel(current + 1)) {
        UI::Canvas::BossLevel* offer = UI::Canvas::BossLevel::Instance();
        if (!offer)
            throw engine::GameError("MainGameState: no BossLevel screen in the interface scene");
        // The state does not switch yet. The method returns with the offer open, and the player's
        // answer continues from the callback, which carries loadLevel along by value.
        offer->Initialize(
            [this, loadLevel](bool isBossLevel) { ContinueToGameplay(loadLevel, isBossLevel); });
        UI::Canvas::BossLevel::Open();
        return;
    }
    ContinueToGameplay(loadLevel, false);
}

void MainGameState::ContinueToGameplay(bool loadLevel, bool isBossLevel) {
    if (loadLevel) {
        SwitchState(std::make_shared<SceneLoadState>(
            GameDataManager::CurrentLevel(), true, [this, isBossLevel] {
                // Runs from within SceneLoadState::OnLoadDone, and this switch replaces that very
                // state, which is why it holds on to itself there.
                SwitchState(std::make_shared<GameplayState>(*this, isBossLevel));
            }));
    } else {
        // Coming from the menu, the level scene is already loaded beneath it, so play starts at
        // once.
        SwitchState(std::make_shared<GameplayState>(*this, isBossLevel));
    }
}

void MainGameState::GoToBonusLevel() {
    engine::Log::Info(std::to_string(GameDataManager::CurrentLevel()) + " is Bonus Level");
    // Loading under the level id makes ScenesManager unload the ordinary level scene first. Both
    // callbacks therefore pass true, so that the level scene is loaded again afterwards.
    SwitchState(std::make_shared<SceneLoadState>(
        ScenesManager::Instance().bonusLevel, SceneLoadState::LevelSceneId, true, [this] {
            SwitchState(std::make_shared<BonusLevelState>([this] { GoToMainMenu(true); },
                                                          [this] { GoToGameplay(true); }));
        }));
}

// ---------------------------------------------------------------------------------------------
// SceneLoadState

void SceneLoadState::Enter() {
    GameState::Enter();
    if (_useScreenTransition) {
        // The load starts once the curtain has closed, which hides the change of scenes. If the
        // state is dropped before then, the load never starts.
        ScreenTransition::Close(WhileAlive(*this, [](SceneLoadState& s) { s.Load(); }));
    } else {
        Load();
    }
}

void SceneLoadState::Load() {
    // Dropping the state does not cancel a load under way: the scene still arrives and is recorded
    // under its id, but the callback is skipped and this state does not open the curtain.
    ScenesManager::Instance().Load(_scenePath, _id,
                                   WhileAlive(*this, [](SceneLoadState& s) { s.OnLoadDone(); }));
}

void SceneLoadState::OnLoadDone() {
    // The callback as a rule switches the parent on, which drops this state: keep it until done.
    const auto self = shared_from_this();
    // The callback comes before the curtain opens, so the next state is in place when the scene
    // becomes visible. The member read after it needs the reference held above.
    engine::SafeInvoke(_callback);
    if (_useScreenTransition) ScreenTransition::Open();
}

// ---------------------------------------------------------------------------------------------
// Menu states

void MainMenuState::Enter() {
    GameState::Enter();
    UI::Canvas::MainMenu::Open();
    // The camera's menu mode and hiding the joystick join here with the camera and the joystick.
    ScreenTransition::Open();
    UI::Canvas::Main::LevelsContainer(AnimatedContainer::Order::Open);
    SubscribeOpenSettings();
    // The tokens let Exit end the subscriptions. WhileAlive alone guards against a freed state,
    // but one that has been left and is still referenced would go on answering presses.
    _playToken = UI::Canvas::MainMenu::OnPlayRequest().Subscribe(
        WhileAlive(*this, [](MainMenuState& s) { s.GoToGameplay(); }));
    _shopToken = UI::Canvas::MainMenu::OnShopRequest().Subscribe(
        WhileAlive(*this, [](MainMenuState& s) { s.OnShopRequest(); }));
}

void MainMenuState::Exit() {
    UI::Canvas::MainMenu::Close();
    UI::Canvas::Main::LevelsContainer(AnimatedContainer::Order::Close);
    UI::Canvas::Main::OnSettingsRequest().Unsubscribe(_settingsToken);
    UI::Canvas::MainMenu::OnPlayRequest().Unsubscribe(_playToken);
    UI::Canvas::MainMenu::OnShopRequest().Unsubscribe(_shopToken);
    _settingsToken = _playToken = _shopToken = {};
    GameState::Exit();
}

// Separate from Enter because the subscription is renewed each time the settings close, after
// OpenSettings has dropped it.
void MainMenuState::SubscribeOpenSettings() {
    _settingsToken = UI::Canvas::Main::OnSettingsRequest().Subscribe(
        WhileAlive(*this, [](MainMenuState& s) { s.OpenSettings(); }));
}

void MainMenuState::GoToGameplay() {
    // Passes false because the menu already stands over the loaded level scene.
    _mainGameState->GoToGameplay(false);
}

void MainMenuState::OpenSettings() {
    // A second press cannot open a second settings state.
    UI::Canvas::Main::OnSettingsRequest().Unsubscribe(_settingsToken);
    _settingsToken = {};
    SwitchState(std::make_shared<SettingState>([this] { CloseSettings(); }));
}

void MainMenuState::CloseSettings() {
    // The settings state is left first, and only then can a new press open another.
    ExitSubState();
    SubscribeOpenSettings();
}

void MainMenuState::GoToBonusLevel() {
    _mainGameState->GoToBonusLevel();
}

void ShopState::Enter() {
    GameState::Enter();
    // Hides the menu whichever state owns the shop; Exit brings it back just for a menu owner.
    UI::Canvas::MainMenu::Close();
    // The shop opens on its skin shelf once the shop's shelves exist.
    UI::Canvas::Shop::Open();
    _exitToken = UI::Canvas::Shop::OnExitRequest().Subscribe(
        WhileAlive(*this, [](ShopState& s) { s.OnExitShop(); }));
}

void ShopState::Exit() {
    GameState::Exit();
    // The win and lose states open the shop as well, and there the menu must stay closed. The cast
    // tells the owners apart.
    if (dynamic_cast<MainMenuState*>(_owner)) UI::Canvas::MainMenu::Open();
    UI::Canvas::Shop::Close();
    UI::Canvas::Shop::OnExitRequest().Unsubscribe(_exitToken);
    _exitToken = {};
}

void SettingState::Enter() {
    GameState::Enter();
    UI::Canvas::Settings::Open();
    // Close only runs the callback. Leaving the state is up to whoever created it: CloseSettings
    // for the main menu, Resume for the pause.
    _closeToken = UI::Canvas::Settings::OnCloseRequest().Subscribe(
        WhileAlive(*this, [](SettingState& s) { s.Close(); }));
}

void SettingState::Exit() {
    GameState::Exit();
    // Saving on exit rather than in Close also covers leaving the settings without a close
    // request.
    GameDataManager::Save();
    UI::Canvas::Settings::OnCloseRequest().Unsubscribe(_closeToken);
    _closeToken = {};
    UI::Canvas::Settings::Close();
}

}  // namespace GameStates
