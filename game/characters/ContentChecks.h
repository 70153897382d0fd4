// Checks of editor values made while a scene or asset is read: a value that would break the
// game later (a division by zero, a loop that never runs) fails the load with the file, the
// object, the component and the field named. Other visitors (writers, dumps) are not checked.
#pragma once

#include <string_view>

#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonFieldReader.h"

namespace ContentChecks {

inline void RequirePositive(engine::FieldVisitor& v, std::string_view field, float value) {
    if (auto* reader = dynamic_cast<engine::JsonFieldReader*>(&v); reader && !(value > 0)) {
        reader->location().Fail(field, "must be greater than 0");
    }
}

}  // namespace ContentChecks
