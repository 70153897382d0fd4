// A question with two buttons and an action for each.
#pragma once

#include "game/ui/modal/BaseModalMessage.h"

namespace UI::ModalWindows::Messages {

class DialogueModalMessage : public Core::BaseModalMessage {
public:
    static constexpr const char* kTypeName = "DialogueModalMessage";

    DialogueModalMessage(std::string titleText, std::string contentText, std::string acceptLabel,
                         std::string cancelLabel, Action confirmCallback, Action cancelCallback)
        : title(std::move(titleText)),
          content(std::move(contentText)),
          accept(std::move(acceptLabel)),
          cancel(std::move(cancelLabel)),
          OnConfirmCallback(std::move(confirmCallback)),
          OnCancelCallback(std::move(cancelCallback)) {}

    [[nodiscard]] std::string TypeName() const override { return kTypeName; }

    std::string title;
    std::string content;
    std::string accept;  // label of the accepting button
    std::string cancel;  // label of the cancelling button
    Action OnConfirmCallback;
    Action OnCancelCallback;
};

}  // namespace UI::ModalWindows::Messages
