// The tutorial over the gameplay screen. At every level's start the joystick hint shows until the
// first move; in the first two levels the search hint then shows while the user's character holds
// the ball with nobody in view, the release hint once someone comes into view, and the first shot
// after it closes the tutorial. The very first level opens with a message (game time standing
// still) before the joystick hint. The end of a level, or leaving it, closes everything: pending
// delays are cancelled and the message, if still open, is closed, so nothing opens over an end
// screen or freezes the next level.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/toolkit/CoreExtentions.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace UI::Canvas {

class Tutorial : public CanvasSingleton<Tutorial> {
public:
    engine::Ref<engine::GameObject> joystickTutorial;
    engine::Ref<engine::GameObject> releaseTutorial;
    engine::Ref<engine::GameObject> searchTutorial;
    float delayToFirstTutorial = 1;  // seconds of game time from the level's start
    std::string tutorialImage;       // sprite of the first level's message

    void Fields(engine::FieldVisitor& v) override;

    void OnGameplayPostEnter();
    void ShowFirstTutorial();
    void ShowJoystickTutorial();
    void Register();
    void OnJoystickMove();
    void OnShowRelease();
    void RegisterRelease();
    void HideRelease();
    void CloseTutorial();
    // The level was decided or left: cancel what is pending, close the message if still open,
    // and close the hints.
    void EndLevel();

    // The first level's message is open.
    [[nodiscard]] bool MessageOpen() const { return messageOpen_; }
    // Closes the open message as its OK button does (time runs again; while the level plays the
    // joystick hint follows); false when none is open.
    bool DismissMessage();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void SetShown(const engine::Ref<engine::GameObject>& hint, bool shown);
    void ClearPlayerCallbacks();

    RoutineSlot routineDelay_;
    bool levelActive_ = false;   // between a level's start and its end or exit
    bool targetInView_ = false;  // the release hint opens on the change to a target in view
    bool messageOpen_ = false;
    engine::ScopedSubscription<> gameplayStart_;
    engine::ScopedSubscription<> gameplayEnd_;
    engine::ScopedSubscription<engine::Vector3> joystickMove_;
    engine::ScopedSubscription<> shoot_;
};

}  // namespace UI::Canvas
