// A question with an accepting and a cancelling button, each running its action, then closing.
#pragma once

#include "engine/core/Event.h"
#include "game/ui/modal/DialogueModalMessage.h"
#include "game/ui/modal/GenericModalWindow.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace UI::ModalWindows::Windows {

class DialogueModalWindow : public Core::GenericModalWindow<Messages::DialogueModalMessage> {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> accept;  // label of the accepting button
    engine::Ref<engine::Text> cancel;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;

    void Fields(engine::FieldVisitor& v) override;
    void Initialize(std::shared_ptr<Messages::DialogueModalMessage> modalMessage) override;
    void Accept();
    void Cancel();

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<> acceptClick_;
    engine::ScopedSubscription<> cancelClick_;
    std::shared_ptr<Messages::DialogueModalMessage> message_;
};

}  // namespace UI::ModalWindows::Windows
