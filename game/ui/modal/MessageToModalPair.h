// One row of the pairing table: a message class name and the window template that shows it.
#pragma once

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace UI::ModalWindows::Core {

struct MessageToModalPair {
    std::string typeName;                    // message class name without namespace
    engine::Ref<engine::GameObject> window;  // template (a prefab) carrying a BaseModalWindow

    void Fields(engine::FieldVisitor& v) {
        v.Field("typeName", typeName);
        v.Field("window", window);
    }
};

}  // namespace UI::ModalWindows::Core
