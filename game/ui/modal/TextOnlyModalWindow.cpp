/*
 * Shows a message's text and optional heading, and runs the message's action when closed. The
 * button goes through the overridden Close(), so a direct call to Close() runs the action as well.
 */
#include "game/ui/modal/TextOnlyModalWindow.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace UI::ModalWindows::Windows {

void TextOnlyModalWindow::Fields(engine::FieldVisitor& v) {
    GenericModalWindow::Fields(v);
    v.Field("title", title);
    v.Field("content", content);
    v.Field("closeButton", closeButton);
}

void TextOnlyModalWindow::Awake() {
    if (closeButton)
        closeClick_ = engine::ScopedSubscription<>(closeButton->onClick, [this] { Close(); });
}

void TextOnlyModalWindow::Initialize(std::shared_ptr<Messages::TextOnlyModalMessage> message) {
    message_ = std::move(message);
    if (engine::Text* t = title.Get()) {
        const bool hasTitle = !message_->title.empty();
        // Set both ways because a pooled window may last have shown a message without a title,
        // which left the heading hidden.
        t->gameObject().SetActive(hasTitle);
        if (hasTitle) t->SetText(message_->title);
    }
    if (engine::Text* c = content.Get()) c->SetText(message_->body);
}

void TextOnlyModalWindow::Close() {
    // Run while the window is still on the stack, so a message enqueued by the action waits until
    // the closing animation ends.
    if (message_) engine::SafeInvoke(message_->Callback);
    GenericModalWindow::Close();
}

}  // namespace UI::ModalWindows::Windows
