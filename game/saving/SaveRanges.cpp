/*
 * Checks JSON numbers against a member's range before they reach a field. The keyed readers find
 * the member first, and ReadInteger then hands it to ReadIntegerValue, which entries of
 * collections can use directly. A refused number goes through Refuse, which logs it and returns
 * OutOfRange; the output is assigned only after the checks pass, so a caller's default survives
 * every other result.
 */
#include "game/saving/SaveRanges.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace SaveSystem {

namespace {

std::string Quoted(std::string_view text) {
    // With the replace handler, invalid UTF-8 in a key becomes a replacement character; the
    // default handler would throw while the log line is being built.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
std::string Number(T value) {
    return Json(value).dump();
}

MemberRead Refuse(const Json& number, const MemberPlace& place, const std::string& min,
                  const std::string& max) {
    engine::Log::Error("Save file: " + place.Describe() + " is " + number.dump() + ", outside " +
                       min + " to " + max + "; keeping the default");
    return MemberRead::OutOfRange;
}

}  // namespace

std::string MemberPlace::Describe() const {
    std::string text = Quoted(rootKey) + "." + Quoted(member);
    if (!entry.empty()) {
        text += '.';
        text += Quoted(entry);
    }
    return text;
}

MemberRead ReadIntegerValue(const Json& number, const MemberPlace& place, int min, int max,
                            int& value, IntegerForm form) {
    // Unsigned values come first because is_number_integer is true for them too. Read as signed,
    // 18446744073709551615 would turn into -1 and could pass a range that includes -1.
    if (number.is_number_unsigned()) {
        const std::uint64_t n = number.get<std::uint64_t>();
        // The sign tests guard the casts: a max of -1 cast to unsigned would become huge and let
        // everything through, while a min of 0 or less is met by any unsigned number.
        const bool inRange = max >= 0 && n <= static_cast<std::uint64_t>(max) &&
                             (min <= 0 || n >= static_cast<std::uint64_t>(min));
        if (!inRange) return Refuse(number, place, Number(min), Number(max));
        value = static_cast<int>(n);
        return MemberRead::Taken;
    }
    if (number.is_number_integer()) {
        const std::int64_t n = number.get<std::int64_t>();
        if (n < min || n > max) return Refuse(number, place, Number(min), Number(max));
        value = static_cast<int>(n);
        return MemberRead::Taken;
    }
    if (number.is_number_float() && form == IntegerForm::AnyNumber) {
        // Truncation precedes the range check, so with min 0 a value of -0.5 is taken as 0. The
        // cast to int waits until after the check, since converting 1e300 would be undefined.
        const double n = std::trunc(number.get<double>());
        if (!std::isfinite(n) || n < min || n > max) {
            return Refuse(number, place, Number(min), Number(max));
        }
        value = static_cast<int>(n);
        return MemberRead::Taken;
    }
    return MemberRead::Absent;
}

MemberRead ReadInteger(const Json& data, std::string_view key, const MemberPlace& place, int min,
                       int max, int& value, IntegerForm form) {
    if (!data.is_object()) return MemberRead::Absent;
    auto it = data.find(key);
    if (it == data.end()) return MemberRead::Absent;
    return ReadIntegerValue(*it, place, min, max, value, form);
}

MemberRead ReadFloat(const Json& data, std::string_view key, const MemberPlace& place, double min,
                     double max, float& value) {
    if (!data.is_object()) return MemberRead::Absent;
    auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return MemberRead::Absent;
    // In double: a value past the float range must not be converted before it is refused.
    const double n = it->get<double>();
    // NaN needs the isfinite test, as both comparisons are false for it. The bounds themselves are
    // accepted.
    if (!std::isfinite(n) || n < min || n > max) {
        return Refuse(*it, place, Number(min), Number(max));
    }
    value = static_cast<float>(n);
    return MemberRead::Taken;
}

}  // namespace SaveSystem
