// A window for one message class T: its animated panel opens with the window, and when the
// panel has finished closing the window hands itself back to the controller.
#pragma once

#include <memory>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameError.h"
#include "game/toolkit/AnimatedContainer.h"
#include "game/ui/modal/BaseModalWindow.h"
#include "game/ui/modal/ModalWindowsController.h"

namespace UI::ModalWindows::Core {

template <class T>
class GenericModalWindow : public BaseModalWindow {
public:
    engine::Ref<AnimatedContainer> mainContainer;

    void Fields(engine::FieldVisitor& v) override { v.Field("mainContainer", mainContainer); }

    void RootInitialize(std::shared_ptr<BaseModalMessage> baseModalMessage) override {
        auto message = std::dynamic_pointer_cast<T>(baseModalMessage);
        if (!message) {
            throw engine::GameError(GetMessageType() + " window given a " +
                                    (baseModalMessage ? baseModalMessage->TypeName() : "null"));
        }
        Initialize(std::move(message));
    }
    void Open() override { Container().Open(); }
    void Close() override {
        Container().Close([this] { ModalWindowsController::Close(*this); });
    }
    [[nodiscard]] std::string GetMessageType() const override { return T::kTypeName; }

    virtual void Initialize(std::shared_ptr<T> message) = 0;

protected:
    AnimatedContainer& Container() {
        if (!mainContainer)
            throw engine::GameError(gameObject().GetName() + " has no mainContainer");
        return *mainContainer;
    }
};

}  // namespace UI::ModalWindows::Core
