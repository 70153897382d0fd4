// Reading the numeric members of a save sub-tree within their ranges.
//
// A save file may hold any number: a hand edit, a damaged file or a future version may put -3
// where a level count belongs, or 1e300 where a float does. Every sub-system reads its numbers
// through these functions, so that a number outside its member's range is never taken (and never
// written back mangled): the field keeps the value it has, one line names the sub-tree, the
// member, the value and the range, and the rest of the file loads as usual.
#pragma once

#include <string>
#include <string_view>

#include "game/savefile/SaveCodec.h"

namespace SaveSystem {

enum class MemberRead {
    Taken,       // the member was a number in range and is now in `value`
    Absent,      // no such member, or not a number: `value` is left as it is, silently
    OutOfRange,  // a number outside the range: `value` is left as it is, and one line is logged
};

// Which numbers an integer member accepts.
enum class IntegerForm {
    WholeOnly,  // JSON integers only; 3.5 (or 3.0) is not an integer member's value
    AnyNumber,  // any number, truncated towards zero (members the format calls "number")
};

// Where a member sits, for the log line: the root key and the member, then optionally the
// entry of a collection member ("Player Inventory"."Items"."Coin").
struct MemberPlace {
    std::string_view rootKey;
    std::string_view member;
    std::string_view entry = {};

    // "General"."CurrentLevel", JSON-quoted so that odd characters keep the line whole.
    [[nodiscard]] std::string Describe() const;
};

// Reads `data[key]` into `value` when it is an integer within [min, max].
MemberRead ReadInteger(const Json& data, std::string_view key, const MemberPlace& place, int min,
                       int max, int& value, IntegerForm form = IntegerForm::WholeOnly);

// Reads `data[key]` into `value` when it is a number within [min, max].
MemberRead ReadFloat(const Json& data, std::string_view key, const MemberPlace& place, double min,
                     double max, float& value);

// The same checks for a value already in hand (an entry of an array or object member).
MemberRead ReadIntegerValue(const Json& number, const MemberPlace& place, int min, int max,
                            int& value, IntegerForm form = IntegerForm::WholeOnly);

}  // namespace SaveSystem
