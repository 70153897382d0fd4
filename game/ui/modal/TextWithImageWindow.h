// A picture with a text. With the message's pauseTime the game stands still (time scale 0) from
// the moment the window is initialised until its button closes it.
#pragma once

#include "engine/core/Event.h"
#include "game/ui/modal/GenericModalWindow.h"
#include "game/ui/modal/TextWithImageMessage.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace UI::ModalWindows::Windows {

class TextWithImageWindow : public Core::GenericModalWindow<Messages::TextWithImageMessage> {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;  // the body text
    engine::Ref<engine::Button> closeButton;

    void Fields(engine::FieldVisitor& v) override;
    void Initialize(std::shared_ptr<Messages::TextWithImageMessage> message) override;
    // The button: normal time again when the message paused it, its action, the animated close.
    void Close() override;

protected:
    void Awake() override;

private:
    engine::ScopedSubscription<> closeClick_;
    std::shared_ptr<Messages::TextWithImageMessage> message_;
};

}  // namespace UI::ModalWindows::Windows
