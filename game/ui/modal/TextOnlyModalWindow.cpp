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
        _closeClick = engine::ScopedSubscription<>(closeButton->onClick, [this] { Close(); });
}

void TextOnlyModalWindow::Initialize(std::shared_ptr<Messages::TextOnlyModalMessage> message) {
    _message = std::move(message);
    if (engine::Text* t = title.Get()) {
        const bool hasTitle = !_message->title.empty();
        t->gameObject().SetActive(hasTitle);
        if (hasTitle) t->text = _message->title;
    }
    if (engine::Text* c = content.Get()) c->text = _message->body;
}

void TextOnlyModalWindow::Close() {
    if (_message) engine::SafeInvoke(_message->Callback);
    GenericModalWindow::Close();
}

}  // namespace UI::ModalWindows::Windows
