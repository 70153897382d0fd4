// The level's view: switches among three prepared virtual cameras (menu, gameplay, win), keeps
// the group of points the gameplay camera frames, shakes a camera on demand, and at a win moves
// the view from the gameplay camera to the win camera through a frozen intermediate camera that
// only turns to keep the group in view. Exactly one camera object is active once a state has
// chosen one.
//
// A scene singleton; its operations other than the shake are static and act on the instance
// (nothing when there is none, as during scene teardown).
#pragma once

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/MonoSingleton.h"

class CameraTarget;

class CameraController : public MonoSingleton<CameraController> {
public:
    bool useGpToWinCameraTransition = true;
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::VirtualCamera> menuCamera;
    engine::Ref<engine::VirtualCamera> gameplayCamera;  // frames targetGroup; the one shaken
    std::string gameplayToWinTransitionCameraName = "GameplayToWinCamera";
    engine::Ref<engine::VirtualCamera> winCamera;
    engine::Ref<engine::CameraTargetGroup> targetGroup;

    void Fields(engine::FieldVisitor& v) override;

    static void SetActiveCamera(engine::VirtualCamera* camera);
    static void Gameplay();
    static void Menu();
    static void Win(engine::Transform* winTarget);
    static void AddTarget(CameraTarget& target);
    static void RemoveTarget(CameraTarget& target);
    static void ClearTargets();
    static void UpdateTarget(CameraTarget& target);

    // Sets `camera`'s noise gains and sets them back to 0 after `duration` seconds of game time.
    // Every call starts its own shake; overlapping shakes share the camera's one channel, so
    // the first to end stills it. A missing camera shakes the gameplay camera.
    void ShakeScreen(engine::VirtualCamera* camera, float duration, float amplitude,
                     float frequency);

    [[nodiscard]] engine::VirtualCamera* ActiveCamera() const { return activeCamera_.Get(); }
    [[nodiscard]] engine::VirtualCamera* TransitionCamera() const {
        return gameplayCameraTransitionCamera_.Get();
    }
    [[nodiscard]] bool IsWinTransitionRunning() const { return winTransitionRoutine_.IsRunning(); }

protected:
    void Awake() override;

private:
    engine::Routine WinCameraTransitionRoutine();
    engine::Routine ShakeRoutine(engine::Ref<engine::VirtualCamera> camera, float duration);
    void DoSetActiveCamera(engine::VirtualCamera* camera);

    engine::Ref<engine::VirtualCamera> gameplayCameraTransitionCamera_;
    engine::RoutineHandle winTransitionRoutine_;
    engine::Ref<engine::VirtualCamera> gameplayCameraNoise_;  // whose noise channel was shaken last
    engine::Ref<engine::VirtualCamera> activeCamera_;
};
