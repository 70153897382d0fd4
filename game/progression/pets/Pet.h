// A collectible pet: a settings asset whose name is its id, with its shop picture.
#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"

namespace Pets {

class Pet : public engine::Asset {
public:
    std::string icon;  // sprite name

    [[nodiscard]] const std::string& Id() const { return GetName(); }
    [[nodiscard]] const std::string& IconHead() const { return icon; }

    void Fields(engine::FieldVisitor& v) override { v.Field("icon", icon); }
};

}  // namespace Pets
