// The save file format: a save document turned into human-readable JSON text, scrambled, and
// stored as UTF-8; and the way back, with the checks that tell a usable file from a bad one.
//
// On disk: UTF-8 without a byte-order mark of the scrambled UTF-16 code units of the JSON text.
// The JSON text is tab-indented with line breaks and holds only ASCII: every non-ASCII character
// of a string is written as a \u escape (a surrogate pair of escapes beyond the basic plane), so
// whatever a player types round-trips and the scrambled text is always valid (see SecureHelper).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/savefile/SecureHelper.h"

namespace SaveSystem {

using Json = nlohmann::ordered_json;

// Names the type that owns a root key, for the missing-"VERSION" message. Without one the root
// key itself is named. An empty name says no sub-system owns the key: it is not checked (a newer
// version's data, kept as it is by the game).
using OwnerNameFn = std::function<std::string(std::string_view rootKey)>;

// What went wrong while decoding a save file, in the order the steps run.
enum class DecodeStage {
    None,      // decoded
    Utf8,      // the bytes are not UTF-8
    Scramble,  // the unscrambled code units are not valid UTF-16
    Parse,     // the text is not JSON, or nests deeper than MaxDepth
    TooLarge,  // more bytes, or more keys in one object or in all, than a save file holds
    Document,  // JSON, but not a save document
};

struct DecodeResult {
    std::optional<Json> document;  // set when decoding succeeded
    DecodeStage stage = DecodeStage::None;
    std::string error;  // one line, set when decoding failed

    explicit operator bool() const { return document.has_value(); }
};

class SaveCodec {
public:
    static constexpr const char* VersionKey = "VERSION";
    // Save documents nest three levels deep. The limit keeps hostile files from exhausting the
    // stack in the library's recursive printing and comparison.
    static constexpr int MaxDepth = 64;
    // A save file is about a kilobyte: these limits are far past any player's, and keep a
    // hostile or damaged file from costing the start-up seconds (the ordered objects look keys
    // up one by one, so loading one object of n keys takes n * n steps).
    static constexpr std::uintmax_t MaxBytes = 4 * 1024 * 1024;
    static constexpr std::size_t MaxKeysPerObject = 1024;
    static constexpr std::size_t MaxKeys = 16384;

    // Why a file (or text) of `bytes` bytes is not read as a save file, or nothing when its size
    // is fine. Callers check the size on disk before reading.
    static std::optional<std::string> TooLarge(std::uintmax_t bytes);

    // The document as the file's plain text: tab-indented, ASCII only. Strings that are not
    // valid UTF-8 get U+FFFD in place of their bad bytes rather than failing the save.
    static std::string ToJsonText(const Json& document);

    // The bytes of a save file holding `document`.
    static std::string Encode(const Json& document, int32_t key = SecureHelper::SaveFileKey);

    // The bytes of a save file back to its document: UTF-8, unscramble, parse, validate.
    static DecodeResult Decode(std::string_view bytes, int32_t key = SecureHelper::SaveFileKey,
                               const OwnerNameFn& ownerName = {});

    // Only the unscrambling: the file's plain JSON text, or nothing (with `result` telling why).
    static std::optional<std::string> Unscramble(std::string_view bytes, int32_t key,
                                                 DecodeResult& result);

    // Parses plain JSON text (raw UTF-8 or escaped) and validates it as a save document. Text
    // past MaxBytes, an object past MaxKeysPerObject keys and a document past MaxKeys keys are
    // refused (TooLarge) without building them.
    static DecodeResult ParseDocument(std::string_view text, const OwnerNameFn& ownerName = {});

    // Why `document` is not a save document (an object whose members are objects, each with an
    // integer "VERSION"), or nothing when it is one.
    static std::optional<std::string> Validate(const Json& document,
                                               const OwnerNameFn& ownerName = {});
};

}  // namespace SaveSystem
