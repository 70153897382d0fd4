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
        _acceptClick = engine::ScopedSubscription<>(acceptButton->onClick, [this] { Accept(); });
    if (cancelButton)
        _cancelClick = engine::ScopedSubscription<>(cancelButton->onClick, [this] { Cancel(); });
}

void DialogueModalWindow::Initialize(std::shared_ptr<Messages::DialogueModalMessage> modalMessage) {
    _message = std::move(modalMessage);
    if (title) title->text = _message->title;
    if (content) content->text = _message->content;
    if (accept) accept->text = _message->accept;
    if (cancel) cancel->text = _message->cancel;
}

void DialogueModalWindow::Accept() {
    if (_message) engine::SafeInvoke(_message->OnConfirmCallback);
    Close();
}

void DialogueModalWindow::Cancel() {
    if (_message) engine::SafeInvoke(_message->OnCancelCallback);
    Close();
}

}  // namespace UI::ModalWindows::Windows
