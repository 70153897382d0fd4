// Messages shown in modal windows: plain objects built by the caller, owned by the queue until
// shown and by the window while shown. A message's kind is its class name without namespace,
// which pairs it with a window template in ModalWindowManager.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace UI::ModalWindows::Core {

class BaseModalMessage : public std::enable_shared_from_this<BaseModalMessage> {
public:
    using Action = std::function<void()>;
    virtual ~BaseModalMessage() = default;

    // The class name without namespace ("TextOnlyModalMessage").
    [[nodiscard]] virtual std::string TypeName() const = 0;

    // ModalWindowsController::Enqueue / Show with this message.
    void Enqueue();
    void Show();
};

}  // namespace UI::ModalWindows::Core
