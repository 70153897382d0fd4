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
        _closeClick = engine::ScopedSubscription<>(closeButton->onClick, [this] { Close(); });
}

void TextWithImageWindow::Initialize(std::shared_ptr<Messages::TextWithImageMessage> message) {
    Container().Open();
    // Through the time control, which gives back the time scale it found (a slowed or already
    // paused game stays as it was), and pauses once however many pausers ask.
    if (message->pauseTime) TimeManager::Pause();
    _message = std::move(message);
    if (image) image->sprite = _message->sprite;
    if (text) text->text = _message->body;
}

void TextWithImageWindow::Close() {
    if (_message && _message->pauseTime) TimeManager::Resume();
    if (_message) engine::SafeInvoke(_message->Callback);
    GenericModalWindow::Close();
}

}  // namespace UI::ModalWindows::Windows
