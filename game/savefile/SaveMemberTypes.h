// The members of the save document and the JSON type each must have: the one table the
// support commands check a document against, so that `--write-save` refuses what the game would
// silently skip (a "CurrentLevel" of "three" would later read as a first start).
//
// The game's sub-systems write these members; a test builds the game's document and fails when
// one of them writes a member this table lacks. Root keys the table does not know and members it
// does not list (a newer version's, or a hand edit) are not checked: the game keeps them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

enum class MemberType {
    Integer,  // a JSON integer
    Number,   // any JSON number
    Boolean,
    String,
    StringArray,    // an array of strings
    IntegerArray,   // an array of integers
    IntegerObject,  // an object whose every value is an integer
};

struct SaveMember {
    std::string_view rootKey;
    std::string_view member;
    MemberType type;
};

class SaveMemberTypes {
public:
    // Every member of every sub-tree, "VERSION" aside (SaveCodec checks it for every root key).
    [[nodiscard]] static std::span<const SaveMember> All();
    [[nodiscard]] static const SaveMember* Find(std::string_view rootKey, std::string_view member);

    // The type that owns `rootKey` in the game (namespace-qualified), or empty when the game
    // has no such sub-system: a SaveSystem::OwnerNameFn for the support commands.
    [[nodiscard]] static std::string OwnerOf(std::string_view rootKey);

    // Why a member of `document` is not of its type, naming it ("General"."CurrentLevel" is of
    // JSON type string, not an integer), or nothing when every listed member has its type.
    [[nodiscard]] static std::optional<std::string> CheckTypes(const Json& document);
};

}  // namespace SaveSystem
