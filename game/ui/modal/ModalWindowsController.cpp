/*
 * Routes messages to windows through three pieces of shared state on the one controller instance:
 * the message queue, the stack of open windows and the pools of closed ones. Opening takes a
 * window from its kind's pool or instantiates the paired template, fills it, pushes it on the
 * stack and starts its animation. When that window's panel has finished closing, Close checks that
 * it is on top, and CloseCurrent pools it and opens the next queued message.
 */
#include "game/ui/modal/ModalWindowsController.h"

#include "engine/content/Prefabs.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/modal/BaseModalMessage.h"
#include "game/ui/modal/BaseModalWindow.h"
#include "game/ui/modal/ModalWindowManager.h"

namespace UI::ModalWindows::Core {

void ModalWindowsController::Initialize() {
    engine::GameObject& object = engine::GameObject::Create("ModalWindowsController");
    object.AddComponent<ModalWindowsController>();
    engine::DontDestroyOnLoad(object);
}

ModalWindowsController& ModalWindowsController::Require() {
    ModalWindowsController* c = Instance();
    if (!c) throw engine::GameError("ModalWindowsController: no instance");
    return *c;
}

void ModalWindowsController::Enqueue(std::shared_ptr<BaseModalMessage> baseModalMessage) {
    ModalWindowsController& c = Require();
    c.queue_.push_back(std::move(baseModalMessage));
    // With a window open the message just waits, and CloseCurrent picks it up later. If A is open
    // and B and C are enqueued, B opens when A closes and C when B closes.
    if (c.activeModals_.empty()) OpenNextMessage();
}

void ModalWindowsController::Show(std::shared_ptr<BaseModalMessage> baseModalMessage) {
    OpenMessage(std::move(baseModalMessage));
}

void ModalWindowsController::OpenNextMessage() {
    ModalWindowsController& c = Require();
    if (c.queue_.empty()) return;
    // The message leaves the queue before it is opened, so an error while opening does not leave
    // it at the front to be tried again.
    auto message = std::move(c.queue_.front());
    c.queue_.pop_front();
    OpenMessage(std::move(message));
}

void ModalWindowsController::OpenMessage(std::shared_ptr<BaseModalMessage> baseModalMessage) {
    ModalWindowsController& c = Require();
    if (!baseModalMessage) throw engine::GameError("ModalWindowsController: null message");
    const std::string typeName = baseModalMessage->TypeName();
    engine::Log::Info(typeName);
    BaseModalWindow& window = DequeueWindow(typeName);
    // A message of the wrong class throws here, before the window joins the stack.
    window.RootInitialize(std::move(baseModalMessage));
    c.activeModals_.emplace_back(&window);
    window.Open();
}

BaseModalWindow& ModalWindowsController::DequeueWindow(const std::string& messageTypeName) {
    ModalWindowsController& c = Require();
    engine::Log::Info("DequeueWindow(" + messageTypeName + ")");
    // The first request for a kind creates an empty pool, so the loop is skipped and the template
    // is instantiated.
    auto& pool = c.availableWindows_[messageTypeName];
    while (!pool.empty()) {
        engine::Ref<BaseModalWindow> pooled = pool.front();
        pool.pop_front();
        if (BaseModalWindow* w = pooled.Get()) {  // a window destroyed meanwhile is dropped
            w->gameObject().SetActive(true);
            return *w;
        }
    }
    engine::GameObject* templateObject = ModalWindowManager::GetWindow(messageTypeName);
    if (!templateObject) {
        throw engine::GameError("No modal window is paired with " + messageTypeName);
    }
    engine::GameObject& instance = engine::Prefabs::Instantiate(*templateObject);
    instance.SetActive(true);
    engine::DontDestroyOnLoad(instance);
    BaseModalWindow* window = instance.GetComponent<BaseModalWindow>();
    if (!window) {
        throw engine::GameError("The window paired with " + messageTypeName +
                                " has no modal window component");
    }
    return *window;
}

void ModalWindowsController::EnqueueWindow(BaseModalWindow& baseModalWindow) {
    ModalWindowsController& c = Require();
    baseModalWindow.gameObject().SetActive(false);
    // Window and message both take this name from the message class's kTypeName, so the window
    // lands in the pool that DequeueWindow searches for that kind.
    const std::string kind = baseModalWindow.GetMessageType();
    engine::Log::Info("Enqueue Windows of type: " + kind);
    c.availableWindows_[kind].emplace_back(&baseModalWindow);
}

void ModalWindowsController::Close(BaseModalWindow& baseModalWindow) {
    ModalWindowsController& c = Require();
    engine::Log::Info("Close:" + baseModalWindow.gameObject().GetName());
    // If B was shown over A, A may not finish closing until B is gone; otherwise this throws and
    // the stack stays as it was.
    if (c.activeModals_.empty() || c.activeModals_.back().Get() != &baseModalWindow) {
        throw engine::GameError(kNotCurrentError);
    }
    CloseCurrent();
}

void ModalWindowsController::CloseCurrent() {
    ModalWindowsController& c = Require();
    if (c.activeModals_.empty()) return;
    engine::Ref<BaseModalWindow> top = c.activeModals_.back();
    c.activeModals_.pop_back();
    // Pooling comes before the next opening, so a following message of the same kind can reuse
    // this very window.
    if (BaseModalWindow* w = top.Get()) EnqueueWindow(*w);
    // Windows left lower on the stack do not hold the queue back: with A under B and C queued,
    // closing B leaves C open over A.
    if (!c.queue_.empty()) OpenNextMessage();
}

std::vector<BaseModalWindow*> ModalWindowsController::ActiveModals() const {
    std::vector<BaseModalWindow*> out;
    // An entry is null when its window was destroyed while still on the stack.
    for (const auto& w : activeModals_) out.push_back(w.Get());
    return out;
}

std::size_t ModalWindowsController::PooledCount(const std::string& messageTypeName) const {
    const auto it = availableWindows_.find(messageTypeName);
    return it == availableWindows_.end() ? 0 : it->second.size();
}

}  // namespace UI::ModalWindows::Core
