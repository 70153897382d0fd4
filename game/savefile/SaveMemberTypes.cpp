/*
 * Holds two constant tables, one naming the type that owns each root key and one giving the JSON
 * type of each listed member, and checks documents against them. CheckTypes walks the member table
 * rather than the document, so anything the table does not list passes unexamined. For each listed
 * member that is present, it calls Check, which looks into arrays and objects entry by entry and
 * words the first mismatch. The tables are compile-time data and nothing here changes them, so
 * calls can come in any order.
 */
#include "game/savefile/SaveMemberTypes.h"

#include <array>

namespace SaveSystem {

namespace {

struct RootOwner {
    std::string_view rootKey;
    std::string_view owner;
};

// Keys are matched exactly, including case and the space in "Player Inventory". The views point at
// string literals, so they stay valid for the whole run. A root key used in kMembers needs a row
// here too, or OwnerOf returns an empty name for it.
constexpr std::array kOwners = {
    RootOwner{"General", "GameDataManager"},
    RootOwner{"GeneralGameplay", "GeneralGameplayManager"},
    RootOwner{"Player Inventory", "Inventory::PlayerInventory"},
    RootOwner{"Skins", "Skins::SkinManager"},
    RootOwner{"Pets", "Pets::PetsManager"},
    RootOwner{"Rewards", "GameRewardsManager"},
};

// The types are what each sub-system's loader takes: where it converts any number, the member
// is a Number.
constexpr std::array kMembers = {
    SaveMember{"General", "CurrentLevel", MemberType::Integer},
    SaveMember{"General", "CurrentBonusLevel", MemberType::Integer},
    SaveMember{"GeneralGameplay", "Sound", MemberType::Boolean},
    SaveMember{"GeneralGameplay", "Music", MemberType::Boolean},
    SaveMember{"GeneralGameplay", "Vibration", MemberType::Boolean},
    SaveMember{"GeneralGameplay", "Notification", MemberType::Boolean},
    SaveMember{"GeneralGameplay", "PlayerName", MemberType::String},
    SaveMember{"GeneralGameplay", "ShowJoystick", MemberType::Boolean},
    SaveMember{"GeneralGameplay", "JoystickSize", MemberType::Number},
    SaveMember{"GeneralGameplay", "GraphicsQuality", MemberType::Number},
    SaveMember{"Player Inventory", "Items", MemberType::IntegerObject},
    SaveMember{"Skins", "OwnedIds", MemberType::StringArray},
    SaveMember{"Skins", "CurrentUnlockSkinId", MemberType::Number},
    SaveMember{"Skins", "Active", MemberType::String},
    SaveMember{"Pets", "Owned", MemberType::IntegerArray},
    SaveMember{"Rewards", "remainingWins", MemberType::Integer},
};

// Handles the four single-value types; the array and object types fall to the default and give
// false, so Check must take those apart first. The integer test goes by how the number was parsed:
// 3 is an integer, while 3.0 is a float and passes only as a Number.
bool IsScalar(const Json& value, MemberType type) {
    switch (type) {
        case MemberType::Integer:
            return value.is_number_integer();
        case MemberType::Number:
            return value.is_number();
        case MemberType::Boolean:
            return value.is_boolean();
        case MemberType::String:
            return value.is_string();
        default:
            return false;
    }
}

const char* Describe(MemberType type) {
    switch (type) {
        case MemberType::Integer:
            return "an integer";
        case MemberType::Number:
            return "a number";
        case MemberType::Boolean:
            return "a boolean";
        case MemberType::String:
            return "a string";
        case MemberType::StringArray:
            return "an array of strings";
        case MemberType::IntegerArray:
            return "an array of integers";
        case MemberType::IntegerObject:
            return "an object of integers";
    }
    // Reached only for a value outside the enum. The switch has no default, which lets compilers
    // warn when a new MemberType lacks a description.
    return "";
}

// Dumping the text as a JSON string adds the quotes and escapes quotes and control characters
// inside it. The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler
// would throw while an error message is being built.
std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WrongType(const std::string& place, const Json& value, MemberType wanted) {
    return place + " is of JSON type " + value.type_name() + ", not " + Describe(wanted);
}

// Why `value` is not of `member`'s type, or nothing.
std::optional<std::string> Check(const SaveMember& member, const Json& value) {
    // Builds the path shown in messages, such as "General"."CurrentLevel" with each part quoted,
    // so that a key with a space or a dot stays unambiguous.
    const std::string place = Quoted(member.rootKey) + "." + Quoted(member.member);
    switch (member.type) {
        case MemberType::StringArray:
        case MemberType::IntegerArray: {
            if (!value.is_array()) return WrongType(place, value, member.type);
            const MemberType entry =
                member.type == MemberType::StringArray ? MemberType::String : MemberType::Integer;
            // Stops at the first wrong entry and names its zero-based index. For
            // "Skins"."OwnedIds" holding ["a", 3], entry 0 passes and entry 1 is reported as
            // "Skins"."OwnedIds"[1], of type number, not a string. An empty array passes.
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!IsScalar(value[i], entry)) {
                    return WrongType(place + "[" + std::to_string(i) + "]", value[i], entry);
                }
            }
            return std::nullopt;
        }
        case MemberType::IntegerObject: {
            if (!value.is_object()) return WrongType(place, value, member.type);
            // Only the values are checked; a key can be any text, and an empty object passes. A
            // wrong value is named by its key, as in "Player Inventory"."Items"."7".
            for (const auto& [key, entry] : value.items()) {
                if (!entry.is_number_integer()) {
                    return WrongType(place + "." + Quoted(key), entry, MemberType::Integer);
                }
            }
            return std::nullopt;
        }
        default:
            if (!IsScalar(value, member.type)) return WrongType(place, value, member.type);
            return std::nullopt;
    }
}

}  // namespace

// The span refers to the static table, so callers can keep it for as long as they like.
std::span<const SaveMember> SaveMemberTypes::All() {
    return kMembers;
}

// Returns a pointer into the static table, so the caller does not own it. Null means that the
// member is not listed, not that it is invalid.
const SaveMember* SaveMemberTypes::Find(std::string_view rootKey, std::string_view member) {
    for (const SaveMember& entry : kMembers) {
        if (entry.rootKey == rootKey && entry.member == member) return &entry;
    }
    return nullptr;
}

std::string SaveMemberTypes::OwnerOf(std::string_view rootKey) {
    for (const RootOwner& entry : kOwners) {
        if (entry.rootKey == rootKey) return std::string(entry.owner);
    }
    return {};
}

// Returns the first mismatch in table order, not document order, so a document with several faults
// shows them one per run.
std::optional<std::string> SaveMemberTypes::CheckTypes(const Json& document) {
    if (!document.is_object()) return std::nullopt;  // SaveCodec::Validate says why
    for (const SaveMember& member : kMembers) {
        auto tree = document.find(member.rootKey);
        // Only members inside an object are judged here: an absent root key, or one whose value is
        // not an object, is passed over without a message.
        if (tree == document.end() || !tree->is_object()) continue;
        auto value = tree->find(member.member);
        if (value == tree->end()) continue;  // a missing member leaves the game's value
        if (std::optional<std::string> problem = Check(member, *value)) return problem;
    }
    return std::nullopt;
}

}  // namespace SaveSystem
