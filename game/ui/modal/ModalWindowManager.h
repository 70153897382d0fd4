// The settings asset that pairs message kinds with window templates. Validate() is the editor's
// pairing step: it keeps the valid pairs and adds an empty pair for every message class that has
// none, so the table always names each kind.
#pragma once

#include <memory>
#include <vector>

#include "game/bases/BaseRuntimeScriptableSingleton.h"
#include "game/ui/modal/MessageToModalPair.h"

namespace UI::ModalWindows::Core {

class BaseModalMessage;

class ModalWindowManager : public RuntimeScriptableSingleton<ModalWindowManager> {
public:
    std::vector<MessageToModalPair> pairs;

    void Fields(engine::FieldVisitor& v) override;

    // The template of the first pair named `messageTypeName` (exact match), or null.
    [[nodiscard]] static engine::GameObject* GetWindow(const std::string& messageTypeName);

    // Testing entries: forward to the controller while the game runs; otherwise they log the
    // error "Only in playmode" and do nothing.
    void Enqueue(std::shared_ptr<BaseModalMessage> baseModalMessage);
    void Show(std::shared_ptr<BaseModalMessage> baseModalMessage);
    void CloseCurrent();

    void Validate();
    // The concrete message classes, by name.
    [[nodiscard]] static const std::vector<std::string>& MessageTypeNames();
};

}  // namespace UI::ModalWindows::Core
