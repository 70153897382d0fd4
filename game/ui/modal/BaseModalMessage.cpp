/*
 * Passes the message on as a shared pointer to itself, so a shared_ptr must already own it.
 */
#include "game/ui/modal/BaseModalMessage.h"

#include "game/ui/modal/ModalWindowsController.h"

namespace UI::ModalWindows::Core {

void BaseModalMessage::Enqueue() {
    ModalWindowsController::Enqueue(shared_from_this());
}
void BaseModalMessage::Show() {
    ModalWindowsController::Show(shared_from_this());
}

}  // namespace UI::ModalWindows::Core
