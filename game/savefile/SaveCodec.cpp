// Save file format: JSON text, scrambling, UTF-8, validation.
#include "game/savefile/SaveCodec.h"

#include <stdexcept>

#include "game/savefile/Utf16.h"

namespace SaveSystem {

namespace {

DecodeResult Failure(DecodeStage stage, std::string message) {
    DecodeResult result;
    result.stage = stage;
    result.error = std::move(message);
    return result;
}

// Library messages may quote the offending input; keep the error on one line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

std::string SaveCodec::ToJsonText(const Json& document) {
    return document.dump(1, '\t', /*ensure_ascii=*/true, Json::error_handler_t::replace);
}

std::string SaveCodec::Encode(const Json& document, int32_t key) {
    const std::string text = ToJsonText(document);
    const std::u16string units(text.begin(), text.end());  // ASCII: one unit per byte
    std::optional<std::string> bytes = Utf16ToUtf8(SecureHelper::EncryptDecrypt(units, key));
    if (!bytes) {
        // Only a key that maps ASCII into the surrogates gets here; SaveFileKey never does.
        throw std::invalid_argument("SaveCodec::Encode: the key scrambles into surrogates");
    }
    return std::move(*bytes);
}

std::optional<std::string> SaveCodec::Unscramble(std::string_view bytes, int32_t key,
                                                 DecodeResult& result) {
    size_t offset = 0;
    std::optional<std::u16string> units = Utf8ToUtf16(bytes, &offset);
    if (!units) {
        result = Failure(DecodeStage::Utf8,
                         "not UTF-8 text (bad byte at offset " + std::to_string(offset) + ")");
        return std::nullopt;
    }
    std::optional<std::string> text =
        Utf16ToUtf8(SecureHelper::EncryptDecrypt(*units, key), &offset);
    if (!text) {
        result = Failure(DecodeStage::Scramble,
                         "cannot be unscrambled (unpaired surrogate at character " +
                             std::to_string(offset) + ")");
        return std::nullopt;
    }
    return text;
}

DecodeResult SaveCodec::Decode(std::string_view bytes, int32_t key, const OwnerNameFn& ownerName) {
    DecodeResult result;
    std::optional<std::string> text = Unscramble(bytes, key, result);
    if (!text) return result;
    return ParseDocument(*text, ownerName);
}

DecodeResult SaveCodec::ParseDocument(std::string_view text, const OwnerNameFn& ownerName) {
    bool tooDeep = false;
    // Values nested past the limit are dropped as soon as they open, so the parse itself (which
    // does not recurse) never builds a deep tree.
    Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= MaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        return Failure(DecodeStage::Parse, OneLine(std::string("not JSON: ") + e.what()));
    }
    if (tooDeep) {
        return Failure(DecodeStage::Parse,
                       "JSON nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    if (std::optional<std::string> problem = Validate(document, ownerName)) {
        return Failure(DecodeStage::Document, std::move(*problem));
    }
    DecodeResult result;
    result.document = std::move(document);
    return result;
}

std::optional<std::string> SaveCodec::Validate(const Json& document, const OwnerNameFn& ownerName) {
    if (!document.is_object()) {
        return std::string("the document is not a JSON object but ") + document.type_name();
    }
    for (const auto& [rootKey, subTree] : document.items()) {
        // Quoted and escaped, so that a key with control characters keeps the message on one line.
        const std::string quoted =
            Json(rootKey).dump(-1, ' ', false, Json::error_handler_t::replace);
        if (ownerName && ownerName(rootKey).empty()) continue;  // nobody's: kept unchecked
        if (!subTree.is_object()) {
            return "root key " + quoted + " holds " + subTree.type_name() + ", not an object";
        }
        auto version = subTree.find(VersionKey);
        if (version == subTree.end()) {
            const std::string owner = ownerName ? ownerName(rootKey) : rootKey;  // not empty here
            return OneLine("El archivo NO contiene la VersionKey '" + std::string(VersionKey) +
                           "' para el tipo de archivo: " + owner);
        }
        if (!version->is_number_integer()) {
            return "root key " + quoted + " has a \"VERSION\" that is not an integer";
        }
    }
    return std::nullopt;
}

}  // namespace SaveSystem
