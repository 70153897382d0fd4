/*
 * Switches views by turning camera objects on and off, with activeCamera_ remembering the last
 * choice so that the next switch knows what to turn off. Awake prepares the ground: it turns the
 * three set cameras off and clones the gameplay camera into the intermediate one. Win then either
 * cuts straight to the win camera or starts a routine that waits for the brain to settle on the
 * clone before handing over. Shakes run beside this in routines of their own and touch nothing but
 * a camera's noise gains.
 */
#include "game/gameplay/camera/CameraController.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/camera/CameraTarget.h"

using engine::VirtualCamera;

void CameraController::Fields(engine::FieldVisitor& v) {
    MonoSingleton::Fields(v);
    v.Field("useGpToWinCameraTransition", useGpToWinCameraTransition);
    v.Field("brain", brain);
    v.Field("menuCamera", menuCamera);
    v.Field("gameplayCamera", gameplayCamera);
    v.Field("gameplayToWinTransitionCameraName", gameplayToWinTransitionCameraName);
    v.Field("winCamera", winCamera);
    v.Field("targetGroup", targetGroup);
}

void CameraController::Awake() {
    MonoSingleton::Awake();
    // DoSetActiveCamera turns off just the camera it chose last, so one left on in the content
    // would stay on beside the chosen one.
    for (VirtualCamera* c : {gameplayCamera.Get(), winCamera.Get(), menuCamera.Get()}) {
        if (c) c->gameObject().SetActive(false);
    }
    // The clone shares the gameplay camera's parent and settings. Without a gameplay camera there
    // is no clone, and Win cuts directly.
    if (!gameplayCameraTransitionCamera_ && gameplayCamera) {
        engine::GameObject& source = gameplayCamera->gameObject();
        engine::GameObject& copy =
            engine::Prefabs::Instantiate(source, source.transform().parent());
        copy.SetName(gameplayToWinTransitionCameraName);
        copy.SetActive(false);
        gameplayCameraTransitionCamera_ = copy.GetComponent<VirtualCamera>();
    }
    if (VirtualCamera* t = gameplayCameraTransitionCamera_.Get()) {
        t->lookAt = targetGroup ? &targetGroup->transform() : nullptr;
    }
}

void CameraController::DoSetActiveCamera(VirtualCamera* camera) {
    // Choosing the active camera again skips the switch-off; null turns the old one off and leaves
    // none chosen.
    if (VirtualCamera* old = activeCamera_.Get(); old && old != camera) {
        old->gameObject().SetActive(false);
    }
    activeCamera_ = camera;
    if (camera) camera->gameObject().SetActive(true);
}

void CameraController::SetActiveCamera(VirtualCamera* camera) {
    if (CameraController* c = Instance()) c->DoSetActiveCamera(camera);
}

void CameraController::Gameplay() {
    if (CameraController* c = Instance()) c->DoSetActiveCamera(c->gameplayCamera.Get());
}

void CameraController::Menu() {
    if (CameraController* c = Instance()) c->DoSetActiveCamera(c->menuCamera.Get());
}

void CameraController::Win(engine::Transform* winTarget) {
    CameraController* c = Instance();
    if (!c) return;
    engine::Log::Info("WinCamera:" +
                      (winTarget ? winTarget->gameObject().GetName() : std::string()));
    if (VirtualCamera* w = c->winCamera.Get()) {
        w->follow = winTarget;
        w->lookAt = winTarget;
    }
    if (!c->useGpToWinCameraTransition || !c->gameplayCameraTransitionCamera_) {
        c->DoSetActiveCamera(c->winCamera.Get());
        return;
    }
    // A repeated win restarts the transition, so two routines never compete over the active
    // camera.
    c->winTransitionRoutine_.Stop();
    if (!c->isActiveAndEnabled()) {
        c->DoSetActiveCamera(c->winCamera.Get());  // no host for the transition: go at once
        return;
    }
    c->StartCoroutine(c->WinCameraTransitionRoutine(), &c->winTransitionRoutine_);
}

// Relies on Win having checked that the transition camera exists.
engine::Routine CameraController::WinCameraTransitionRoutine() {
    VirtualCamera* between = gameplayCameraTransitionCamera_.Get();
    engine::GameObject& object = between->gameObject();
    object.SetActive(true);
    between->follow = nullptr;
    // Starting from the gameplay camera's pose, with follow cleared, keeps the view from jumping
    // or travelling when the clone takes over.
    if (VirtualCamera* g = gameplayCamera.Get()) {
        object.transform().SetPositionAndRotation(g->transform().position(),
                                                  g->transform().rotation());
    }
    DoSetActiveCamera(between);
    // The camera may be destroyed while the routine waits, so the loop tests this Ref and no
    // longer uses the raw pointer.
    engine::Ref<VirtualCamera> held = between;
    while (true) {
        // The scene's brain when none was set (the camera rig is a prefab outside the camera).
        engine::CameraBrain* b = brain ? brain.Get() : engine::CameraBrain::Current();
        // Without a brain there is no blend to wait for. IsBlending alone could be false before
        // the brain has picked up the clone, hence the IsLive test.
        const bool settled = !b || (!b->IsBlending() && held && b->IsLive(*held));
        if (settled || !held) {
            DoSetActiveCamera(winCamera.Get());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void CameraController::AddTarget(CameraTarget& target) {
    CameraController* c = Instance();
    if (!c || !c->targetGroup) return;
    c->targetGroup->AddMember(target.transform(), target.weight, target.radius);
}

void CameraController::RemoveTarget(CameraTarget& target) {
    CameraController* c = Instance();
    if (!c || !c->targetGroup) return;
    c->targetGroup->RemoveMember(target.transform());
}

void CameraController::ClearTargets() {
    CameraController* c = Instance();
    if (!c || !c->targetGroup) return;
    c->targetGroup->Clear();
}

// Weight and radius are handed over on joining, so a change means leaving and joining again.
void CameraController::UpdateTarget(CameraTarget& target) {
    RemoveTarget(target);
    AddTarget(target);
}

void CameraController::ShakeScreen(VirtualCamera* camera, float duration, float amplitude,
                                   float frequency) {
    if (!camera) camera = gameplayCamera.Get();
    if (!camera) return;
    gameplayCameraNoise_ = camera;
    camera->Noise().amplitudeGain = amplitude;
    camera->Noise().frequencyGain = frequency;
    // A disabled controller cannot host the routine that ends the shake, so the gains are cleared
    // here.
    if (!isActiveAndEnabled()) {
        camera->Noise().amplitudeGain = 0;
        camera->Noise().frequencyGain = 0;
        return;
    }
    StartCoroutine(ShakeRoutine(camera, duration));
}

engine::Routine CameraController::ShakeRoutine(engine::Ref<VirtualCamera> camera, float duration) {
    float t = 0;
    // A duration of 0 (or less) ends at the first end of frame; a paused game holds the shake.
    while (t < 1 && duration > 0) {
        co_await engine::EndOfFrame{};
        // t is the elapsed share of the duration: for 0.5 seconds at 0.02 seconds a frame it grows
        // by 0.04 and reaches 1 after about 25 frames.
        t += engine::Time::deltaTime() / duration;
    }
    if (VirtualCamera* c = camera.Get()) {
        c->Noise().amplitudeGain = 0;
        c->Noise().frequencyGain = 0;
    }
}
