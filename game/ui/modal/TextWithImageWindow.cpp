#include "game/ui/modal/TextWithImageWindow.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/flow/TimeManager.h"

namespace UI::ModalWindows::Windows {

void TextWithImageWindow::Fields(engine::FieldVisitor& v) {
    GenericModalWindow::Fields(v);
    v.Field("image", image);
    v.Field("text", text);
    v.Field("closeButton", closeButton);
}

void TextWithImageWindow::Awake() {
    if (closeButton)
        closeClick_ = engine::ScopedSubscription<>(closeButton->onClick, [this] { Close(); });
}

void TextWithImageWindow::Initialize(std::shared_ptr<Messages::TextWithImageMessage> message) {
    Container().Open();
    // Through the time control, which gives back the time scale it found (a slowed or already
    // paused game stays as it was), and pauses once however many pausers ask.
    if (message->pauseTime) TimeManager::Pause();
    message_ = std::move(message);
    if (image) image->sprite = message_->sprite;
    if (text) text->SetText(message_->body);
}

void TextWithImageWindow::Close() {
    if (message_ && message_->pauseTime) TimeManager::Resume();
    if (message_) engine::SafeInvoke(message_->Callback);
    GenericModalWindow::Close();
}

}  // namespace UI::ModalWindows::Windows
