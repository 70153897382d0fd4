/*
 * Ties the names used in content to the C++ types of the interface. RegisterUiTypes fills two
 * registries, one for components that sit on objects and one for assets, and has to run before
 * content that uses these names is loaded. RegisterUiStartup only hands over a hook; the engine
 * runs it later, in its AfterFirstScene phase. Neither function keeps state of its own, so their
 * whole effect lies in the registries and the engine.
 */
#include "game/ui/UiSetup.h"
#include "game/ui/recording/RecordingVideo_Canvas.h"
#include "game/ui/recording/RecordingVideo_CorrectRectY.h"
#include "game/ui/recording/RecordingVideo_GameObject.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/widgets/WidgetTypes.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/Framerate.h"
#include "game/ui/canvas/BossLevel.h"
#include "game/ui/canvas/CanvasSkinUnlocked.h"
#include "game/ui/canvas/Canvas_Gameplay.h"
#include "game/ui/canvas/Lose.h"
#include "game/ui/canvas/Main.h"
#include "game/ui/canvas/MainMenu.h"
#include "game/ui/canvas/ScreenTransition.h"
#include "game/ui/canvas/Settings.h"
#include "game/ui/canvas/Shop.h"
#include "game/ui/canvas/Tutorial.h"
#include "game/ui/canvas/Win.h"
#include "game/ui/layout/BetterContentSizeFitter.h"
#include "game/ui/layout/ContentFitterRefresh.h"
#include "game/ui/layout/FlexibleHorizontalLayoutGroup.h"
#include "game/ui/layout/FlexibleVerticalLayoutGroup.h"
#include "game/ui/layout/UI_Foldable.h"
#include "game/ui/layout/UI_RotationShake.h"
#include "game/ui/markers/CanvasCooldown.h"
#include "game/ui/markers/CanvasEmojis.h"
#include "game/ui/markers/CanvasEnemiesMarkers.h"
#include "game/ui/markers/CanvasMonsterEmoticon.h"
#include "game/ui/markers/CanvasMonsterMarker.h"
#include "game/ui/markers/CanvasPowerShot.h"
#include "game/ui/markers/Canvas_Emoji.h"
#include "game/ui/modal/DialogueModalWindow.h"
#include "game/ui/modal/ModalWindowManager.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalWindow.h"
#include "game/ui/modal/TextWithImageWindow.h"
#include "game/ui/progress/UI_IconCharacter.h"
#include "game/ui/progress/UI_InventoryCounter.h"
#include "game/ui/progress/UI_LevelNumber.h"
#include "game/ui/progress/UI_LevelText.h"
#include "game/ui/progress/UI_LevelsCounter.h"
#include "game/ui/progress/WinsCounter.h"
#include "game/ui/rewards/ChestsClaim.h"
#include "game/ui/rewards/UI_Chest.h"
#include "game/ui/rewards/UI_KeysCounter.h"
#include "game/ui/rewards/VideoRewardForSkinOffer.h"
#include "game/ui/rewards/WinRewards.h"
#include "game/ui/settings/BtnExternalLink.h"
#include "game/ui/settings/LegalLinks.h"
#include "game/ui/settings/LinkToggleToGameData.h"
#include "game/ui/settings/ToggleTick.h"
#include "game/ui/settings/ToggleTwoButtons.h"
#include "game/ui/settings/UI_GraphicsSelector.h"
#include "game/ui/shop/Shelf.h"
#include "game/ui/shop/UI_ShopButton.h"

// Each call pairs a type with the string that stands for it. The strings are a contract with the
// content: a class can be renamed as long as its string stays, while changing a string cuts off
// content that still uses it. A new component needs its header included above and a line here.
void RegisterUiTypes() {
    using engine::ComponentRegistry;
    // The engine's own widgets come from one call. Screens registered below hold references to
    // them, as BossLevel does to its Text and its two Buttons.
    engine::RegisterWidgetTypes();
    ComponentRegistry::Register<AnimatedContainer>("AnimatedContainer");
    ComponentRegistry::Register<CanvasEnemiesMarkers>("CanvasEnemiesMarkers");
    ComponentRegistry::Register<CanvasMonsterMarker>("CanvasMonsterMarker");
    ComponentRegistry::Register<CanvasPowerShot>("CanvasPowerShot");
    ComponentRegistry::Register<CanvasCooldown>("CanvasCooldown");
    ComponentRegistry::Register<Canvas_Emoji>("Canvas_Emoji");
    ComponentRegistry::Register<CanvasEmojis>("CanvasEmojis");
    ComponentRegistry::Register<CanvasMonsterEmoticon>("CanvasMonsterEmoticon");
    ComponentRegistry::Register<RecordingVideo_Canvas>("RecordingVideo_Canvas");
    ComponentRegistry::Register<RecordingVideo_CorrectRectY>("RecordingVideo_CorrectRectY");
    ComponentRegistry::Register<RecordingVideo_GameObject>("RecordingVideo_GameObject");
    // The names carry no namespace: UI::Canvas::Main is plain "Main". Types from different
    // namespaces therefore share one flat set of names, and a new entry should not reuse a name
    // already in the list.
    ComponentRegistry::Register<UI::Canvas::ScreenTransition>("ScreenTransition");
    ComponentRegistry::Register<UI::Canvas::Main>("Main");
    ComponentRegistry::Register<UI::Canvas::MainMenu>("MainMenu");
    ComponentRegistry::Register<UI::Canvas::Canvas_Gameplay>("Canvas_Gameplay");
    // A screen built on CanvasSingleton is opened by type, and Open throws a GameError when no
    // instance exists. A BossLevel placed in a scene depends on this entry to be created from
    // content, and so to be found.
    ComponentRegistry::Register<UI::Canvas::BossLevel>("BossLevel");
    ComponentRegistry::Register<UI::Canvas::Win>("Win");
    ComponentRegistry::Register<UI::Canvas::Lose>("Lose");
    ComponentRegistry::Register<UI::Canvas::Settings>("Settings");
    ComponentRegistry::Register<UI::Canvas::Shop>("Shop");
    ComponentRegistry::Register<UI::Canvas::CanvasSkinUnlocked>("CanvasSkinUnlocked");
    ComponentRegistry::Register<UI::Canvas::Tutorial>("Tutorial");
    // The controller and the three window types are components, while ModalWindowManager goes to
    // the asset registry at the end of this function. The controller is also what the start-up
    // hook initializes.
    ComponentRegistry::Register<UI::ModalWindows::Core::ModalWindowsController>(
        "ModalWindowsController");
    ComponentRegistry::Register<UI::ModalWindows::Windows::TextOnlyModalWindow>(
        "TextOnlyModalWindow");
    ComponentRegistry::Register<UI::ModalWindows::Windows::DialogueModalWindow>(
        "DialogueModalWindow");
    ComponentRegistry::Register<UI::ModalWindows::Windows::TextWithImageWindow>(
        "TextWithImageWindow");
    ComponentRegistry::Register<FlexibleHorizontalLayoutGroup>("FlexibleHorizontalLayoutGroup");
    ComponentRegistry::Register<FlexibleVerticalLayoutGroup>("FlexibleVerticalLayoutGroup");
    ComponentRegistry::Register<BetterContentSizeFitter>("BetterContentSizeFitter");
    ComponentRegistry::Register<ContentFitterRefresh>("ContentFitterRefresh");
    ComponentRegistry::Register<UI::UI_Foldable>("UI_Foldable");
    ComponentRegistry::Register<UI::UI_RotationShake>("UI_RotationShake");
    ComponentRegistry::Register<UI::ToggleTick>("ToggleTick");
    ComponentRegistry::Register<UI::ToggleTwoButtons>("ToggleTwoButtons");
    ComponentRegistry::Register<UI::UI_GraphicsSelector>("UI_GraphicsSelector");
    ComponentRegistry::Register<UI::BtnExternalLink>("BtnExternalLink");
    ComponentRegistry::Register<UI::LinkToggleToGameData>("LinkToggleToGameData");
    // Framerate::Instance can build this overlay from code, so the entry serves scenes that place
    // one themselves. Its Awake then fills the shared instance, and Instance returns that one
    // instead of creating another host.
    ComponentRegistry::Register<Framerate>("Framerate");
    ComponentRegistry::Register<UI::UI_LevelNumber>("UI_LevelNumber");
    ComponentRegistry::Register<UI::UI_LevelsCounter>("UI_LevelsCounter");
    ComponentRegistry::Register<UI::UI_LevelText>("UI_LevelText");
    ComponentRegistry::Register<UI::WinsCounter>("WinsCounter");
    ComponentRegistry::Register<UI::UI_InventoryCounter>("UI_InventoryCounter");
    ComponentRegistry::Register<UI::UI_IconCharacter>("UI_IconCharacter");
    ComponentRegistry::Register<UI::UI_Chest>("UI_Chest");
    ComponentRegistry::Register<UI::ChestsClaim>("ChestsClaim");
    ComponentRegistry::Register<UI::UI_KeysCounter>("UI_KeysCounter");
    ComponentRegistry::Register<UI::VideoRewardForSkinOffer>("VideoRewardForSkinOffer");
    ComponentRegistry::Register<UI::WinRewards>("WinRewards");
    ComponentRegistry::Register<UI::Shelf>("Shelf");
    ComponentRegistry::Register<UI::UI_ShopButton>("UI_ShopButton");
    // Assets have a registry of their own, so these two names are registered as assets and not as
    // components to put on an object.
    engine::AssetTypes::Register<UI::LegalLinks>("LegalLinks");
    engine::AssetTypes::Register<UI::ModalWindows::Core::ModalWindowManager>("ModalWindowManager");
}

void RegisterUiStartup(engine::Engine& engine) {
    // The lambda captures nothing, so the stored hook depends on no object's lifetime. Calling
    // Initialize directly here would run it at registration instead of after the first scene.
    engine.AddStartupHook(engine::StartupPhase::AfterFirstScene,
                          [] { UI::ModalWindows::Core::ModalWindowsController::Initialize(); });
}
