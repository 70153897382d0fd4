// A picture with a text, optionally stopping game time while it is shown (the first tutorial
// hint).
#pragma once

#include "game/ui/modal/BaseModalMessage.h"

namespace UI::ModalWindows::Messages {

class TextWithImageMessage : public Core::BaseModalMessage {
public:
    static constexpr const char* kTypeName = "TextWithImageMessage";

    TextWithImageMessage(std::string spriteName, std::string bodyText, bool pause, Action callback)
        : sprite(std::move(spriteName)),
          body(std::move(bodyText)),
          pauseTime(pause),
          Callback(std::move(callback)) {}

    [[nodiscard]] std::string TypeName() const override { return kTypeName; }

    std::string sprite;  // sprite name
    std::string body;
    bool pauseTime = false;
    Action Callback;
};

}  // namespace UI::ModalWindows::Messages
