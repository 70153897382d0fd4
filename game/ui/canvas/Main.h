// The overlay screen that stays open above all others from the first load on: the settings
// button, the key, coin and level counter panels, and the flight of a picked-up key from the
// field to the keys counter.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Statics.h"
#include "engine/math/AnimationCurve.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace UI::Canvas {

class Main : public CanvasSingleton<Main> {
public:
    engine::Ref<AnimatedContainer> keysContainer;
    engine::Ref<AnimatedContainer> coinsContainer;
    engine::Ref<AnimatedContainer> levelsCounter;
    engine::Ref<engine::GameObject> settingsBtn;
    // Key pickup animation.
    engine::Ref<engine::Image> keyPicked;
    float keyScaleDuration = 0.35f;     // seconds of game time
    float keyTranslateDuration = 0.6f;  // seconds of game time
    engine::AnimationCurve keyAnimationCurve = engine::AnimationCurve(
        {{0, 0, 0, 0}, {0.6f, 1.3f, 0, 0}, {1, 1, 0, 0}});  // progress to uniform scale
    engine::Ref<engine::RectTransform> keyCounter;          // where picked keys fly to
    bool isKeyAnimationPlaying = false;

    void Fields(engine::FieldVisitor& v) override;

    // Raised by the settings button.
    static engine::Event<>& OnSettingsRequest() { return *onSettingsRequest_; }
    // Raised when a picked-up key reaches the counter (and for an earlier key still flying when
    // another is picked up).
    static engine::Event<>& OnGetKey() { return *onGetKey_; }

    static void SettingsBtn(bool show);
    static void LevelsContainer(AnimatedContainer::Order order);
    static void KeysContainer(AnimatedContainer::Order order);
    static void CoinsContainer(AnimatedContainer::Order order);
    // The settings button's action.
    void Settings();
    // A key was picked up at a world position.
    void PickupKey(const engine::Vector3& worldPosition);

protected:
    void Awake() override;

private:
    static Main& Require();
    engine::Routine KeyAnimation();

    engine::ScopedSubscription<> settingsClick_;
    engine::ScopedSubscription<engine::Vector3> keyCollected_;

    static inline engine::Static<engine::Event<>> onSettingsRequest_{};
    static inline engine::Static<engine::Event<>> onGetKey_{};
};

}  // namespace UI::Canvas
