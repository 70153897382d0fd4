// Settings assets: typed data objects read from JSON files under content/, found by name. They
// live for the whole run (the AssetDatabase owns them) and declare their editor fields once, in
// Fields(), like components do.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

class Asset : public Object {
public:
    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    virtual void Fields(FieldVisitor& visitor);

private:
    std::string name_;
};

}  // namespace engine
