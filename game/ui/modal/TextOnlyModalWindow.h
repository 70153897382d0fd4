// Shows a text with an optional heading; its button runs the message's action and closes.
#pragma once

#include "engine/core/Event.h"
#include "game/ui/modal/GenericModalWindow.h"
#include "game/ui/modal/TextOnlyModalMessage.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace UI::ModalWindows::Windows {

class TextOnlyModalWindow : public Core::GenericModalWindow<Messages::TextOnlyModalMessage> {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Button> closeButton;

    void Fields(engine::FieldVisitor& v) override;
    void Initialize(std::shared_ptr<Messages::TextOnlyModalMessage> message) override;
    // The button: the message's action, then the animated close.
    void Close() override;

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<> closeClick_;
    std::shared_ptr<Messages::TextOnlyModalMessage> message_;
};

}  // namespace UI::ModalWindows::Windows
