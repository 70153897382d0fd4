// Reads editor fields from a JSON object ("fields" of a component or an asset). Fields absent from
// the JSON keep their values; JSON members the type does not declare, and values of the wrong
// JSON type, are errors naming the location and the field ("elements[2].target").
//
// Value forms: bool; integer (int, enums); number (float, double); string; [x, y], [x, y, z],
// [x, y, z, w] (vectors; integers for Vector2Int); colour as [r, g, b], [r, g, b, a] (0..1) or
// "#RRGGBB" / "#RRGGBBAA"; lists as arrays; nested structs as objects. A reference that is null
// is set to null here; any other reference value goes to the handler, which resolves it. An owned
// polymorphic field is null or an object whose "type" names the created type and whose other
// members are that type's fields.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/content/ContentLocation.h"
#include "engine/content/FieldVisitor.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    // `field` is the field's display path, for error lines.
    using ReferenceHandler =
        std::function<void(const Json& value, ReferenceSlot slot, const std::string& field)>;

    JsonFieldReader(const Json& fields, ContentLocation location, ReferenceHandler handler);

    // Reports the first JSON member no visited field claimed. Call after Fields().
    void Finish();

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
    [[noreturn]] void Reject(std::string_view name, const std::string& what) override {
        Fail(name, what);
    }
    using FieldVisitor::Field;

    [[nodiscard]] const ContentLocation& location() const { return location_; }

private:
    struct Level {
        const Json* node;  // object or array; null when the list or struct is absent
        std::string path;  // display path of this level ("" at the top)
        std::vector<std::string> claimed;
    };

    // The JSON value of `name` at the current level, or null when absent.
    const Json* Lookup(std::string_view name);
    [[nodiscard]] std::string PathOf(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
    void CheckClaimed(const Level& level) const;
    template <class V>
    void ReadVector(std::string_view name, V& value, int size, bool integers);

    ContentLocation location_;
    ReferenceHandler handler_;
    std::vector<Level> levels_;
};

}  // namespace engine
