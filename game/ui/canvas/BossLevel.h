// The boss level offer shown before a boss level: accept plays the level as a boss level,
// cancel as an ordinary one.
#pragma once

#include <functional>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/widgets/Button.h"
#include "game/ui/canvas/CanvasSingleton.h"

namespace engine {
class Text;
}

namespace UI::Canvas {

class BossLevel : public CanvasSingleton<BossLevel> {
public:
    engine::Ref<engine::Text> text;  // the offer's text (content)
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;

    // Set before the screen opens; called with true on accept and false on cancel. Callbacks
    // can also be added to and removed from it as an event.
    engine::Event<bool> _callback;

    // Stores `callback` as the only answer handler.
    void Initialize(std::function<void(bool)> callback);
    // Button actions: close the screen, then answer.
    void Accept();
    void Cancel();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Answer(bool accepted);

    engine::ScopedSubscription<> acceptClick_;
    engine::ScopedSubscription<> cancelClick_;
};

}  // namespace UI::Canvas
