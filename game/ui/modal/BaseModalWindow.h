// Windows that show modal messages: scene components on window templates (prefabs), pooled per
// message kind by ModalWindowsController.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/modal/BaseModalMessage.h"

namespace UI::ModalWindows::Core {

class BaseModalWindow : public engine::Component {
public:
    virtual void RootInitialize(std::shared_ptr<BaseModalMessage> baseModalMessage) = 0;
    virtual void Close() = 0;
    virtual void Open() = 0;
    // The class name of the message kind the window shows.
    [[nodiscard]] virtual std::string GetMessageType() const = 0;
};

}  // namespace UI::ModalWindows::Core
