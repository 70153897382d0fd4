// Writes editor fields to a JSON object in the form JsonFieldReader reads. Used to duplicate live
// objects (with an encoder that records reference targets) and for debugging dumps.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/content/FieldVisitor.h"

namespace engine {

class Component;

class JsonFieldWriter final : public FieldVisitor {
public:
    // The JSON of a reference to `target` (never null here: null targets are written as null).
    using ReferenceEncoder = std::function<Json(const ReferenceSlot& slot, Object& target)>;

    // Without an encoder, references are written as content files spell them: an object's path
    // in its scene, {"prefab": name[, "path": inside]} for prefab templates, an asset's name.
    explicit JsonFieldWriter(ReferenceEncoder encoder = {});

    [[nodiscard]] const Json& Result() const { return root_; }

    // Every field of a component or asset, as a debugging dump.
    [[nodiscard]] static Json Dump(Component& component);
    [[nodiscard]] static Json Dump(Asset& asset);
    [[nodiscard]] static Json DefaultReference(const ReferenceSlot& slot, Object& target);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Vector2Int& value) override;
    void Field(std::string_view name, Color& value) override;
    void Reference(std::string_view name, ReferenceSlot slot) override;
    void Owned(std::string_view name, OwnedSlot slot) override;
    std::size_t BeginList(std::string_view name, std::size_t currentSize) override;
    void EndList() override;
    bool BeginStruct(std::string_view name) override;
    void EndStruct() override;
    using FieldVisitor::Field;

private:
    void Put(std::string_view name, Json value);

    ReferenceEncoder encoder_;
    Json root_ = Json::object();
    std::vector<Json*> stack_;
};

}  // namespace engine
