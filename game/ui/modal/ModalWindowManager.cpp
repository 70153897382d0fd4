/*
 * Looks up window templates by message name, forwards test messages to the controller and repairs
 * the pairing table. The controller asks GetWindow for a template when its pool has no window of
 * the kind, so a row without a template makes opening that kind fail.
 */
#include "game/ui/modal/ModalWindowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ui/modal/BaseModalWindow.h"
#include "game/ui/modal/DialogueModalMessage.h"
#include "game/ui/modal/ModalWindowsController.h"
#include "game/ui/modal/TextOnlyModalMessage.h"
#include "game/ui/modal/TextWithImageMessage.h"

namespace UI::ModalWindows::Core {

void ModalWindowManager::Fields(engine::FieldVisitor& v) {
    RuntimeScriptableSingleton::Fields(v);
    v.Field("pairs", pairs);
}

engine::GameObject* ModalWindowManager::GetWindow(const std::string& messageTypeName) {
    for (const MessageToModalPair& pair : Instance().pairs) {
        // The first matching row decides, even if its template is empty; later rows with the same
        // name are not tried.
        if (pair.typeName == messageTypeName) return pair.window.Get();
    }
    return nullptr;
}

void ModalWindowManager::Enqueue(std::shared_ptr<BaseModalMessage> baseModalMessage) {
    if (!ModalWindowsController::Instance()) {
        engine::Log::Error("Only in playmode");
        return;
    }
    ModalWindowsController::Enqueue(std::move(baseModalMessage));
}

void ModalWindowManager::Show(std::shared_ptr<BaseModalMessage> baseModalMessage) {
    if (!ModalWindowsController::Instance()) {
        engine::Log::Error("Only in playmode");
        return;
    }
    ModalWindowsController::Show(std::move(baseModalMessage));
}

void ModalWindowManager::CloseCurrent() {
    ModalWindowsController::CloseCurrent();
}

// Kept by hand: a new message class must be added here, or Validate will not create a row for it.
const std::vector<std::string>& ModalWindowManager::MessageTypeNames() {
    static const std::vector<std::string> names{Messages::TextOnlyModalMessage::kTypeName,
                                                Messages::DialogueModalMessage::kTypeName,
                                                Messages::TextWithImageMessage::kTypeName};
    return names;
}

void ModalWindowManager::Validate() {
    // A row survives only if its template is set, carries a modal window and that window shows the
    // named kind.
    std::erase_if(pairs, [](const MessageToModalPair& pair) {
        const engine::GameObject* t = pair.window.Get();
        const BaseModalWindow* w = t ? t->GetComponent<BaseModalWindow>() : nullptr;
        return !w || w->GetMessageType() != pair.typeName;
    });
    // Runs after the removal, so a kind whose row was just dropped gets a fresh empty one at the
    // end of the table. Valid duplicates are kept.
    for (const std::string& name : MessageTypeNames()) {
        const bool named =
            std::any_of(pairs.begin(), pairs.end(),
                        [&](const MessageToModalPair& p) { return p.typeName == name; });
        if (!named) pairs.push_back({name, nullptr});
    }
}

}  // namespace UI::ModalWindows::Core
