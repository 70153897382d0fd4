// Settings assets: typed data objects read from JSON files under content/, found by name. They
// live for the whole run (the AssetDatabase owns them) and declare their editor fields once, in
// Fields(), like components do.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
struct ContentLocation;

class Asset : public Object {
public:
    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    virtual void Fields(FieldVisitor& visitor);
    // Checks over the whole asset once its file's fields are read (a rule no single field can
    // state); a broken asset fails through where.Fail(field, what).
    virtual void Validate(const ContentLocation& where);

private:
    std::string name_;
};

}  // namespace engine
