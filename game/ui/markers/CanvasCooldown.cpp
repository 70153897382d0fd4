/*
 * Runs one cooldown at a time: ShowShootCooldown resets the progress and shows the bar, then
 * Update advances it until full. A call during a running cooldown starts over from empty.
 */
#include "game/ui/markers/CanvasCooldown.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/widgets/Image.h"

void CanvasCooldown::Fields(engine::FieldVisitor& v) {
    v.Field("cooldownShootContainer", cooldownShootContainer);
    v.Field("cooldownShootBar", cooldownShootBar);
}

void CanvasCooldown::OnEnable() {
    // Reactivation drops an unfinished cooldown instead of resuming it.
    running_ = false;
    Show(false);
}

void CanvasCooldown::Show(bool show) {
    if (engine::GameObject* bar = cooldownShootContainer.Get()) bar->SetActive(show);
}

void CanvasCooldown::SetFill(float t) {
    if (engine::Image* fill = cooldownShootBar.Get()) fill->fillAmount = t < 1 ? t : 1.0f;
}

void CanvasCooldown::ShowShootCooldown(float duration) {
    // Written as a negation so that NaN is caught too.
    if (!(duration > 0)) {
        // Nothing to wait for: no bar, and no step of infinite size.
        running_ = false;
        SetFill(1);
        Show(false);
        return;
    }
    duration_ = duration;
    t_ = 0;
    running_ = true;
    SetFill(0);
    Show(true);
}

void CanvasCooldown::Update() {
    if (!running_) return;
    // A 0.5 s frame of a 2 s cooldown adds 0.25; SetFill caps any overshoot at 1.
    t_ += engine::Time::deltaTime() / duration_;
    SetFill(t_);
    if (t_ < 1) return;
    running_ = false;
    Show(false);
}
