/*
 * Drives the settings button, the three counter panels and the flight of a picked-up key. The
 * static calls reach the live screen through Require. A key collected in the field places the
 * shared key image at the pickup's screen point and starts a coroutine that scales it, waits, then
 * slides it to the counter, where OnGetKey is raised.
 */
#include "game/ui/canvas/Main.h"
#include "game/pickups/Collectible.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "game/pickups/Collectible.h"
#include "game/ui/progress/UI_LevelText.h"
#include "game/ui/progress/UI_LevelsCounter.h"

namespace UI::Canvas {

void Main::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("keysContainer", keysContainer);
    v.Field("coinsContainer", coinsContainer);
    v.Field("levelsCounter", levelsCounter);
    v.Field("settingsBtn", settingsBtn);
    v.Field("keyPicked", keyPicked);
    v.Field("keyScaleDuration", keyScaleDuration);
    v.Field("keyTranslateDuration", keyTranslateDuration);
    v.Field("keyAnimationCurve", keyAnimationCurve);
    v.Field("keyCounter", keyCounter);
}

void Main::Awake() {
    CanvasSingleton::Awake();
    if (engine::GameObject* btn = settingsBtn.Get()) {
        if (auto* button = btn->GetComponent<engine::Button>())
            settingsClick_ = engine::ScopedSubscription<>(button->onClick, [this] { Settings(); });
    }
    // The event is static and the handler captures this, so the subscription is held in a member
    // of the screen it calls.
    keyCollected_ = engine::ScopedSubscription<engine::Vector3>(
        Collectible::OnKeyCollected(), [this](engine::Vector3 at) { PickupKey(at); });
}

// The static entry points come through here, so a call made before the screen exists fails with a
// named error rather than a null dereference.
Main& Main::Require() {
    Main* m = Instance();
    if (!m) throw engine::GameError("Main: no instance of the screen");
    return *m;
}

void Main::SettingsBtn(bool show) {
    if (engine::GameObject* btn = Require().settingsBtn.Get()) btn->SetActive(show);
}

void Main::LevelsContainer(AnimatedContainer::Order order) {
    AnimatedContainer& panel = *Require().levelsCounter;
    panel.Execute(order, nullptr);
    // An already open panel is not enabled again: the strip and its caption follow the saved
    // level on every open.
    if (order == AnimatedContainer::Order::Open || order == AnimatedContainer::Order::Show) {
        for (auto* strip : panel.gameObject().GetComponentsInChildren<UI::UI_LevelsCounter>(false))
            strip->Initialize();
        for (auto* caption : panel.gameObject().GetComponentsInChildren<UI::UI_LevelText>(false))
            caption->UpdateText();
    }
}
void Main::KeysContainer(AnimatedContainer::Order order) {
    Require().keysContainer->Execute(order, nullptr);
}
void Main::CoinsContainer(AnimatedContainer::Order order) {
    Require().coinsContainer->Execute(order, nullptr);
}

void Main::Settings() {
    onSettingsRequest_->Invoke();
}

void Main::PickupKey(const engine::Vector3& worldPosition) {
    engine::Image* image = keyPicked.Get();
    // Without a key image there is no flight, and OnGetKey is not raised for this key.
    if (!image) return;
    image->gameObject().SetActive(true);
    if (auto* rect = image->GetComponent<engine::RectTransform>())
        rect->SetScreenPosition(engine::Canvas::ProjectToScreen(worldPosition));
    // The key of the animation still flying counts now; its flight goes on.
    if (isKeyAnimationPlaying) onGetKey_->Invoke();
    StartCoroutine(KeyAnimation());
}

engine::Routine Main::KeyAnimation() {
    isKeyAnimationPlaying = true;
    engine::Image* image = keyPicked.Get();
    engine::RectTransform* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    float t = 0;
    do {
        // Progress is a share of the duration, not seconds. At 0.1 s a frame and the default 0.35
        // s, t runs about 0.29, 0.57, 0.86, 1.14, so the scaling takes four frames. The last value
        // is passed to the curve unclamped; the default curve swells to 1.3 at 0.6 and settles at
        // 1.
        t += engine::Time::deltaTime() / keyScaleDuration;
        const float s = keyAnimationCurve.Evaluate(t);
        if (image) image->transform().SetLocalScale({s, s, s});
        co_await engine::EndOfFrame{};
    } while (t < 1);
    co_await engine::WaitForSeconds{0.25f};
    t = 0;
    const engine::Vector2 start = rect ? rect->ScreenPosition() : engine::Vector2(0, 0);
    // Both ends are read once, after the pause, so the flight does not follow a counter that moves
    // meanwhile. With no counter set the key stays in place for the same time.
    const engine::Vector2 end = keyCounter ? keyCounter->ScreenPosition() : start;
    do {
        t += engine::Time::deltaTime() / keyTranslateDuration;
        // The clamp makes the last step land exactly on the counter: at 0.25 s a frame and the
        // default 0.6 s, t runs about 0.42, 0.83, 1.25, and the last counts as 1.
        if (rect) rect->SetScreenPosition(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::EndOfFrame{};
    } while (t < 1);
    if (image) image->gameObject().SetActive(false);
    onGetKey_->Invoke();
    isKeyAnimationPlaying = false;
}

}  // namespace UI::Canvas
