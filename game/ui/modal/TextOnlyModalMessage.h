// A text with an optional heading and an action run when the user closes it.
#pragma once

#include "game/ui/modal/BaseModalMessage.h"

namespace UI::ModalWindows::Messages {

class TextOnlyModalMessage : public Core::BaseModalMessage {
public:
    static constexpr const char* kTypeName = "TextOnlyModalMessage";

    TextOnlyModalMessage(std::string bodyText, Action callback)
        : body(std::move(bodyText)), Callback(std::move(callback)) {}
    TextOnlyModalMessage(std::string titleText, std::string bodyText, Action callback)
        : body(std::move(bodyText)), title(std::move(titleText)), Callback(std::move(callback)) {}

    [[nodiscard]] std::string TypeName() const override { return kTypeName; }

    std::string body;
    std::string title;  // may be empty: the window hides its heading
    Action Callback;
};

}  // namespace UI::ModalWindows::Messages
