/*
 * Fills the window from a question message and turns each button click into that message's action
 * followed by the animated close. Awake ties the buttons to the window rather than to one message,
 * so a pooled window keeps its subscriptions, and a click uses whatever message the latest
 * Initialize stored.
 */
#include "game/ui/modal/DialogueModalWindow.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace UI::ModalWindows::Windows {

void DialogueModalWindow::Fields(engine::FieldVisitor& v) {
    GenericModalWindow::Fields(v);
    v.Field("title", title);
    v.Field("content", content);
    v.Field("accept", accept);
    v.Field("cancel", cancel);
    v.Field("acceptButton", acceptButton);
    v.Field("cancelButton", cancelButton);
}

void DialogueModalWindow::Awake() {
    if (acceptButton)
        acceptClick_ = engine::ScopedSubscription<>(acceptButton->onClick, [this] { Accept(); });
    if (cancelButton)
        cancelClick_ = engine::ScopedSubscription<>(cancelButton->onClick, [this] { Cancel(); });
}

void DialogueModalWindow::Initialize(std::shared_ptr<Messages::DialogueModalMessage> modalMessage) {
    message_ = std::move(modalMessage);
    if (title) title->SetText(message_->title);
    if (content) content->SetText(message_->content);
    if (accept) accept->SetText(message_->accept);
    if (cancel) cancel->SetText(message_->cancel);
}

void DialogueModalWindow::Accept() {
    // The action runs before Close(), so a message it enqueues finds this window still on the
    // active stack and waits its turn.
    if (message_) engine::SafeInvoke(message_->OnConfirmCallback);
    Close();
}

void DialogueModalWindow::Cancel() {
    if (message_) engine::SafeInvoke(message_->OnCancelCallback);
    Close();
}

}  // namespace UI::ModalWindows::Windows
