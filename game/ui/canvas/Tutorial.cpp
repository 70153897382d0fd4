/*
 * Leads the player through the hints of a level. Gameplay start shows a message on level 0 and
 * goes straight to the joystick hint on other levels. The first joystick move then either closes
 * the screen or hands over to the player's target callbacks, which swap the release and search
 * hints until a shot closes them. Gameplay end takes everything down. The steps run after waits
 * and callbacks, so several of them check levelActive_ again before acting.
 */
#include "game/ui/canvas/Tutorial.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/widgets/Localization.h"
#include "game/characters/JoystickManager.h"
#include "game/characters/Player.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/saving/GameDataManager.h"
#include "game/ui/modal/BaseModalWindow.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextWithImageMessage.h"

namespace UI::Canvas {

void Tutorial::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("joystickTutorial", joystickTutorial);
    v.Field("releaseTutorial", releaseTutorial);
    v.Field("searchTutorial", searchTutorial);
    v.Field("delayToFirstTutorial", delayToFirstTutorial);
    v.Field("tutorialImage", tutorialImage);
}

void Tutorial::SetShown(const engine::Ref<engine::GameObject>& hint, bool shown) {
    if (engine::GameObject* h = hint.Get()) h->SetActive(shown);
}

void Tutorial::Awake() {
    CanvasSingleton::Awake();
    SetShown(joystickTutorial, false);
    SetShown(releaseTutorial, false);
    SetShown(searchTutorial, false);
    Hide();
    gameplayStart_ = engine::ScopedSubscription<>(GameplayEvents::OnGameplayStart(),
                                                  [this] { OnGameplayPostEnter(); });
    gameplayEnd_ =
        engine::ScopedSubscription<>(GameplayEvents::OnGameplayEnd(), [this] { EndLevel(); });
}

void Tutorial::OnDisable() {
    SetShown(joystickTutorial, false);
    SetShown(releaseTutorial, false);
}

void Tutorial::OnDestroy() {
    // The player's callbacks capture this screen, so they are cleared before it goes; otherwise a
    // surviving player would call into a destroyed object.
    ClearPlayerCallbacks();
    CanvasSingleton::OnDestroy();
}

void Tutorial::ClearPlayerCallbacks() {
    if (Player* player = Player::Instance()) {
        player->OnTargetOnRange = nullptr;
        player->OnTargetsOutOfRange = nullptr;
    }
}

void Tutorial::OnGameplayPostEnter() {
    engine::Log::Info("**************** OnGameplayPostEnter");
    levelActive_ = true;
    // Starting from false lets the first target seen in the new level count as a change in
    // OnShowRelease.
    targetInView_ = false;
    if (GameDataManager::CurrentLevel() != 0) {
        ShowJoystickTutorial();
        return;
    }
    gameObject().SetActive(true);
    CoreExtentions::WaitAndExecute(*this, routineDelay_, 0.5f, false,
                                   [this] { ShowFirstTutorial(); });
}

void Tutorial::ShowFirstTutorial() {
    // The level may have ended during the half-second wait.
    if (!levelActive_) return;
    messageOpen_ = true;
    auto message = std::make_shared<ModalWindows::Messages::TextWithImageMessage>(
        tutorialImage, engine::Localization::Get("tutorial_message"), true, [this] {
            messageOpen_ = false;
            // Closed by the player, not by the level ending under it.
            if (levelActive_) ShowJoystickTutorial();
        });
    ModalWindows::Core::ModalWindowsController::Enqueue(std::move(message));
}

void Tutorial::ShowJoystickTutorial() {
    if (!levelActive_) return;
    SetShown(joystickTutorial, true);
    gameObject().SetActive(true);
    // The hint object is switched on now, but the screen opens only after the delay. Register is
    // the callback of Open, so joystick moves are not listened for before then. Both waits share
    // routineDelay_, which lets CloseTutorial stop whichever is pending.
    CoreExtentions::WaitAndExecute(*this, routineDelay_, delayToFirstTutorial, false,
                                   [this] { Open([this] { Register(); }); });
}

void Tutorial::Register() {
    JoystickManager* joystick = JoystickManager::Instance();
    if (!levelActive_ || !joystick) return;
    joystickMove_ = engine::ScopedSubscription<engine::Vector3>(
        joystick->OnJoystickMove, [this](engine::Vector3) { OnJoystickMove(); });
}

void Tutorial::OnJoystickMove() {
    // Once per level; ending the subscription inside its own call only affects later moves.
    joystickMove_.Reset();
    // On level 5, say, the first move ends the tutorial, and the hint goes in the callback of
    // Close. On levels 0 and 1 the hint goes at once and the target callbacks take over.
    if (GameDataManager::CurrentLevel() > 1) {
        Close([this] { SetShown(joystickTutorial, false); });
        return;
    }
    if (Player* player = Player::Instance()) {
        player->OnTargetOnRange = [this] { OnShowRelease(); };
        player->OnTargetsOutOfRange = [this] { HideRelease(); };
    }
    SetShown(joystickTutorial, false);
}

void Tutorial::OnShowRelease() {
    // The character reports a target in view at every look while holding the ball: act on the
    // change only, so the screen is not reopened and the shot not subscribed again each time.
    if (targetInView_) return;
    targetInView_ = true;
    // CloseTutorial clears this callback after a shot but leaves OnTargetOnRange in place, so it
    // is set again here for the next target.
    if (Player* player = Player::Instance())
        player->OnTargetsOutOfRange = [this] { HideRelease(); };
    SetShown(releaseTutorial, true);
    SetShown(searchTutorial, false);
    Open([this] { RegisterRelease(); });
}

void Tutorial::RegisterRelease() {
    shoot_ = engine::ScopedSubscription<>(Player::OnShootBall(), [this] { CloseTutorial(); });
}

void Tutorial::HideRelease() {
    // Clearing the flag lets the next target report bring the release hint back.
    targetInView_ = false;
    SetShown(releaseTutorial, false);
    SetShown(searchTutorial, true);
}

void Tutorial::CloseTutorial() {
    // Cleared first, so that losing the target while the screen closes cannot bring the search
    // hint back through HideRelease.
    if (Player* player = Player::Instance()) player->OnTargetsOutOfRange = nullptr;
    shoot_.Reset();
    targetInView_ = false;
    routineDelay_.Stop();
    const auto hideHints = [this] {
        SetShown(releaseTutorial, false);
        SetShown(searchTutorial, false);
    };
    // An inactive screen skips the closing and has its hints switched off directly.
    if (gameObject().activeInHierarchy()) {
        Close(hideHints);
    } else {
        hideHints();
    }
}

// Returns true only when it closed a message. The flag is cleared before the close, so a repeated
// call returns false.
bool Tutorial::DismissMessage() {
    if (!messageOpen_) return false;
    messageOpen_ = false;
    auto* modals = ModalWindows::Core::ModalWindowsController::Instance();
    const auto open =
        modals ? modals->ActiveModals() : std::vector<ModalWindows::Core::BaseModalWindow*>{};
    if (open.empty() || !open.back()) return false;
    // Its own close: the time the message stopped runs again and its callback decides what follows.
    open.back()->Close();
    return true;
}

void Tutorial::EndLevel() {
    // A second end, or an end with no level started and no message open, changes nothing.
    if (!levelActive_ && !messageOpen_) return;
    // This must come before DismissMessage: the message's callback runs ShowJoystickTutorial while
    // the level still counts as active.
    levelActive_ = false;
    joystickMove_.Reset();
    ClearPlayerCallbacks();
    DismissMessage();
    CloseTutorial();
    // CloseTutorial hides only the release and search hints, so the joystick hint is hidden here.
    SetShown(joystickTutorial, false);
}

}  // namespace UI::Canvas
