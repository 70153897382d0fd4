// Shows modal messages one at a time: a first-in first-out queue of messages, a stack of open
// windows (the current one on top), and a pool of closed windows per message kind. The next
// queued message opens only after the current window has played its closing animation. Windows
// and the pool survive scene loads, as the controller does.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/MonoSingleton.h"

namespace UI::ModalWindows::Core {

class BaseModalMessage;
class BaseModalWindow;

class ModalWindowsController : public MonoSingleton<ModalWindowsController> {
public:
    static constexpr const char* kNotCurrentError =
        "Error: Esta intentando cerrar una ventana que no es la actual";

    // Start-up hook: the object "ModalWindowsController" carrying the controller, kept across
    // scene loads.
    static void Initialize();

    // Queues the message; opens it at once when no window is open.
    static void Enqueue(std::shared_ptr<BaseModalMessage> baseModalMessage);
    // Opens the message at once, over any open window.
    static void Show(std::shared_ptr<BaseModalMessage> baseModalMessage);
    static void OpenNextMessage();
    static void OpenMessage(std::shared_ptr<BaseModalMessage> baseModalMessage);
    // Closes the top window and goes on with the queue.
    static void CloseCurrent();
    // A window that has finished closing; it must be the top one.
    static void Close(BaseModalWindow& baseModalWindow);

    static BaseModalWindow& DequeueWindow(const std::string& messageTypeName);
    static void EnqueueWindow(BaseModalWindow& baseModalWindow);

    // For tests and debugging views.
    [[nodiscard]] std::size_t QueuedCount() const { return queue_.size(); }
    [[nodiscard]] std::vector<BaseModalWindow*> ActiveModals() const;
    [[nodiscard]] std::size_t PooledCount(const std::string& messageTypeName) const;

private:
    static ModalWindowsController& Require();

    std::deque<std::shared_ptr<BaseModalMessage>> queue_;
    std::vector<engine::Ref<BaseModalWindow>> activeModals_;  // back is the top
    std::map<std::string, std::deque<engine::Ref<BaseModalWindow>>> availableWindows_;
};

}  // namespace UI::ModalWindows::Core
