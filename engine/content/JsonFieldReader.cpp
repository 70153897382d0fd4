/*
 * Fills fields from a JSON object as a type's Fields method visits them. levels_ is a stack of the
 * JSON nodes being read: Begin calls push a node, End calls pop it, and Lookup finds each name in
 * the top one. A field absent from the JSON keeps its current value. Lookup also records which
 * keys were asked for, so a key that no field claimed is reported when its object closes, or by
 * Finish for the outermost one.
 */
#include "engine/content/JsonFieldReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/GameError.h"

namespace engine {

// Keeps a pointer to `fields`, so the JSON must outlive the reader.
JsonFieldReader::JsonFieldReader(const Json& fields, ContentLocation location,
                                 ReferenceHandler handler)
    : location_(std::move(location)), handler_(std::move(handler)) {
    if (!fields.is_object()) {
        location_.Fail("", "\"fields\" must be an object, not " + DescribeJson(fields));
    }
    levels_.push_back({&fields, "", {}});
}

// Call once after the visit; without it, unknown keys at the top level go unnoticed.
void JsonFieldReader::Finish() {
    if (levels_.size() != 1) throw GameError("JsonFieldReader: unbalanced lists or structs");
    CheckClaimed(levels_.front());
}

// Extends the open level's path: in the list "steps", name "2" gives "steps[2]", and inside that
// struct, "speed" gives "steps[2].speed".
std::string JsonFieldReader::PathOf(std::string_view name) const {
    const Level& level = levels_.back();
    if (level.node && level.node->is_array()) return level.path + "[" + std::string(name) + "]";
    if (level.path.empty()) return std::string(name);
    return level.path + "." + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, const std::string& what) const {
    location_.Fail(PathOf(name), what);
}

void JsonFieldReader::CheckClaimed(const Level& level) const {
    // Absent nodes and arrays have no keys to check.
    if (!level.node || !level.node->is_object()) return;
    for (const auto& [key, value] : level.node->items()) {
        if (std::find(level.claimed.begin(), level.claimed.end(), key) == level.claimed.end()) {
            const std::string path = level.path.empty() ? key : level.path + "." + key;
            location_.Fail(path, "unknown field");
        }
    }
}

const Json* JsonFieldReader::Lookup(std::string_view name) {
    Level& level = levels_.back();
    // The open list is absent from the JSON, so its elements keep their current values too.
    if (!level.node) return nullptr;
    if (level.node->is_array()) {
        std::size_t index = 0;
        // List elements are visited under their index as decimal text, so the name is turned back
        // into a number.
        std::from_chars(name.data(), name.data() + name.size(), index);
        return index < level.node->size() ? &(*level.node)[index] : nullptr;
    }
    auto it = level.node->find(std::string(name));
    if (it == level.node->end()) return nullptr;
    // Claimed before the caller checks the type, so a wrong value is reported as such and not as
    // an unknown field.
    level.claimed.emplace_back(name);
    return &*it;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_boolean()) Fail(name, "expected true or false, got " + DescribeJson(*j));
    value = j->get<bool>();
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    // A number written as 1.0 is a float to the parser and is refused here.
    if (!j->is_number_integer()) Fail(name, "expected an integer, got " + DescribeJson(*j));
    // Unsigned values are compared as unsigned, since one above the int64 range would change value
    // if read as signed. 3000000000 is over the int limit of 2147483647 and fails instead of
    // wrapping.
    if (j->is_number_unsigned()
            ? j->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : (j->get<std::int64_t>() < std::numeric_limits<int>::min() ||
               j->get<std::int64_t>() > std::numeric_limits<int>::max())) {
        Fail(name, "integer out of range: " + j->dump());
    }
    value = j->get<int>();
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) Fail(name, "expected a number, got " + DescribeJson(*j));
    value = j->get<float>();
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) Fail(name, "expected a number, got " + DescribeJson(*j));
    value = j->get<double>();
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_string()) Fail(name, "expected a string, got " + DescribeJson(*j));
    value = j->get<std::string>();
}

template <class V>
void JsonFieldReader::ReadVector(std::string_view name, V& value, int size, bool integers) {
    const Json* j = Lookup(name);
    if (!j) return;
    const std::string expected =
        "expected an array of " + std::to_string(size) + (integers ? " integers" : " numbers");
    // The length must match exactly; missing elements are not filled in.
    if (!j->is_array() || j->size() != static_cast<std::size_t>(size)) {
        Fail(name, expected + ", got " + DescribeJson(*j));
    }
    for (int i = 0; i < size; ++i) {
        const Json& e = (*j)[static_cast<std::size_t>(i)];
        if (integers ? !e.is_number_integer() : !e.is_number()) {
            Fail(name, expected + ", got " + DescribeJson(e) + " at " + std::to_string(i));
        }
        value[i] = e.get<typename V::value_type>();
    }
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    ReadVector(name, value, 2, false);
}
void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    ReadVector(name, value, 3, false);
}
void JsonFieldReader::Field(std::string_view name, Vector4& value) {
    ReadVector(name, value, 4, false);
}
void JsonFieldReader::Field(std::string_view name, Vector2Int& value) {
    ReadVector(name, value, 2, true);
}

namespace {
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // i is the offset of a digit pair after '#', and i / 2 its channel. "#FF8000" reads FF, 80 and
    // 00 at i = 0, 2 and 4, giving 1, about 0.502 and 0; the loop ends at i = 6 and alpha stays 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned v = 0;
        const char* begin = text.data() + 1 + i;
        auto [end, ec] = std::from_chars(begin, begin + 2, v, 16);
        // from_chars stops quietly at the first non-digit, so "1G" would pass as 1 without the
        // check on `end`.
        if (ec != std::errc() || end != begin + 2) return false;
        channels[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, Color& value) {
    const Json* j = Lookup(name);
    if (!j) return;
    const char* expected = "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got ";
    if (j->is_string()) {
        if (!ParseHexColor(j->get<std::string>(), value)) Fail(name, expected + DescribeJson(*j));
        return;
    }
    // Numbers in an array are taken as they are, without the division by 255 used for hex text;
    // three of them mean alpha 1.
    if (!j->is_array() || (j->size() != 3 && j->size() != 4) ||
        !std::all_of(j->begin(), j->end(), [](const Json& e) { return e.is_number(); })) {
        Fail(name, expected + DescribeJson(*j));
    }
    value = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(),
             j->size() == 4 ? (*j)[3].get<float>() : 1.0f};
}

void JsonFieldReader::Reference(std::string_view name, ReferenceSlot slot) {
    const Json* j = Lookup(name);
    if (!j) return;
    // An explicit null clears the reference, whereas an absent field leaves it alone.
    if (j->is_null()) {
        slot.set(slot.ref, nullptr);
        return;
    }
    // Without a handler, null is the only reference value accepted.
    if (!handler_) Fail(name, "references cannot be set here");
    handler_(*j, slot, PathOf(name));
}

void JsonFieldReader::Owned(std::string_view name, OwnedSlot slot) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        slot.reset(slot.owned);
        return;
    }
    const std::string kind = slot.kind;
    if (!j->is_object()) {
        Fail(name, "expected a " + kind + " object with \"type\", got " + DescribeJson(*j));
    }
    auto type = j->find("type");
    if (type == j->end() || !type->is_string()) {
        Fail(name, "\"type\" must name a " + kind + " type");
    }
    const std::string typeName = type->get<std::string>();
    // Creates a new object even if the slot already holds one of this type, so fields missing from
    // the JSON get the new object's defaults, not the old values. It must come before slot.fields,
    // which reads into the held object.
    if (!slot.create(slot.owned, typeName))
        Fail(name, "unknown " + kind + " type \"" + typeName + "\"");
    // "type" starts out claimed, because it is read here and not by the object's Fields; otherwise
    // CheckClaimed would call it unknown.
    levels_.push_back({j, PathOf(name), {"type"}});
    slot.fields(slot.owned, *this);
    CheckClaimed(levels_.back());
    levels_.pop_back();
}

std::size_t JsonFieldReader::BeginList(std::string_view name, std::size_t currentSize) {
    const Json* j = Lookup(name);
    // Taken before the push, while the enclosing level is still on top.
    const std::string path = PathOf(name);
    if (j && !j->is_array()) Fail(name, "expected an array, got " + DescribeJson(*j));
    // Pushed even when the list is absent, with a null node, so that EndList always has a level to
    // pop. Returning currentSize then keeps the existing elements.
    levels_.push_back({j, path, {}});
    return j ? j->size() : currentSize;
}

void JsonFieldReader::EndList() {
    if (levels_.size() > 1) levels_.pop_back();
}

bool JsonFieldReader::BeginStruct(std::string_view name) {
    const Json* j = Lookup(name);
    // Nothing is pushed here, so the caller must skip EndStruct after false, as
    // FieldVisitor::Field does.
    if (!j) return false;
    if (!j->is_object()) Fail(name, "expected an object, got " + DescribeJson(*j));
    levels_.push_back({j, PathOf(name), {}});
    return true;
}

void JsonFieldReader::EndStruct() {
    // The outermost level is never popped, as Finish still has to check it.
    if (levels_.size() <= 1) return;
    CheckClaimed(levels_.back());
    levels_.pop_back();
}

}  // namespace engine
