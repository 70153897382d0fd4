/*
 * Ties the buttons that are set to their actions and drives the loss sound. Three actions raise
 * their static request straight away, while the skip goes through the ad service and raises its
 * request from the callback passed there. Destroying the screen stops the sound before the base
 * class does its own OnDestroy.
 */
#include "game/ui/canvas/Lose.h"

#include "engine/content/FieldVisitor.h"
#include "game/services/ads/AdManager.h"
#include "game/services/audio/AudioEventEmitter.h"

namespace UI::Canvas {

void Lose::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("loseAudio", loseAudio);
    v.Field("replayButton", replayButton);
    v.Field("skipButton", skipButton);
    v.Field("menuButton", menuButton);
    v.Field("shopButton", shopButton);
}

void Lose::Awake() {
    CanvasSingleton::Awake();
    if (replayButton) replayButtonClick_ = {replayButton->onClick, [this] { PlayButtonPressed(); }};
    if (skipButton) skipButtonClick_ = {skipButton->onClick, [this] { SkipButtonPressed(); }};
    if (menuButton) menuButtonClick_ = {menuButton->onClick, [this] { MenuButtonPressed(); }};
    if (shopButton) shopButtonClick_ = {shopButton->onClick, [this] { Shop(); }};
}

void Lose::OnDestroy() {
    StopClip();
    CanvasSingleton::OnDestroy();
}

void Lose::PlayClip() {
    if (AudioEventEmitter* clip = loseAudio.Get()) clip->Play();
}

void Lose::StopClip() {
    if (AudioEventEmitter* clip = loseAudio.Get()) clip->Stop();
}

void Lose::SkipButtonPressed() {
    AdManager* ads = AdManager::Instance();
    if (!ads) throw engine::GameError("Lose: no AdManager in the scene");
    // The callback captures nothing and raises a static event, so it does not need this screen
    // object when it runs.
    ads->ShowVideoReward([] { onSkipRequest_->Invoke(); });
}

}  // namespace UI::Canvas
