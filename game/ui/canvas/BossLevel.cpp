/*
 * Turns two button clicks into one yes-or-no answer for whoever asked; Initialize has to set the
 * handler before the screen opens.
 */
#include "game/ui/canvas/BossLevel.h"

#include "engine/widgets/Text.h"

namespace UI::Canvas {

void BossLevel::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("text", text);
    v.Field("acceptButton", acceptButton);
    v.Field("cancelButton", cancelButton);
}

void BossLevel::Awake() {
    CanvasSingleton::Awake();
    if (acceptButton)
        acceptClick_ = engine::ScopedSubscription<>(acceptButton->onClick, [this] { Accept(); });
    if (cancelButton)
        cancelClick_ = engine::ScopedSubscription<>(cancelButton->onClick, [this] { Cancel(); });
}

void BossLevel::Initialize(std::function<void(bool)> callback) {
    // Clearing drops every earlier handler, including ones subscribed directly to the event.
    _callback.Clear();
    _callback.Subscribe(std::move(callback));
}

void BossLevel::Accept() {
    Answer(true);
}
void BossLevel::Cancel() {
    Answer(false);
}

void BossLevel::Answer(bool accepted) {
    // The answer does not wait for the panel to finish closing.
    Close();
    _callback.Invoke(accepted);
}

}  // namespace UI::Canvas
