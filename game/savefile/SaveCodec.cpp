// Save file format: JSON text, scrambling, UTF-8, validation.
#include "game/savefile/SaveCodec.h"

#include <stdexcept>
#include <vector>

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

std::optional<std::string> SaveCodec::TooLarge(std::uintmax_t bytes) {
    if (bytes <= MaxBytes) return std::nullopt;
    return "too large: " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(MaxBytes) + " a save file may hold";
}

DecodeResult SaveCodec::Decode(std::string_view bytes, int32_t key, const OwnerNameFn& ownerName) {
    if (std::optional<std::string> problem = TooLarge(bytes.size())) {
        return Failure(DecodeStage::TooLarge, std::move(*problem));
    }
    DecodeResult result;
    std::optional<std::string> text = Unscramble(bytes, key, result);
    if (!text) return result;
    return ParseDocument(*text, ownerName);
}

DecodeResult SaveCodec::ParseDocument(std::string_view text, const OwnerNameFn& ownerName) {
    if (std::optional<std::string> problem = TooLarge(text.size())) {
        return Failure(DecodeStage::TooLarge, std::move(*problem));
    }
    bool tooDeep = false;
    std::optional<std::string> tooMany;
    // Keys counted so far in the open object at each depth, and in all.
    std::vector<std::size_t> keysAtDepth;
    std::size_t keys = 0;
    // Values nested past the limit are dropped as soon as they open, and keys past the limits
    // before they are inserted, so the parse itself (which does not recurse) never builds a
    // deep or wide tree.
    Json::parser_callback_t limitShape = [&](int depth, Json::parse_event_t event, Json&) {
        if (tooDeep || tooMany) return false;
        const auto level = static_cast<std::size_t>(depth);
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= MaxDepth) {
                    tooDeep = true;
                    return false;
                }
                // The keys of this object arrive one level further in.
                if (keysAtDepth.size() < level + 2) keysAtDepth.resize(level + 2);
                keysAtDepth[level + 1] = 0;
                return true;
            case Json::parse_event_t::key:
                if (keysAtDepth.size() <= level) keysAtDepth.resize(level + 1);
                if (++keysAtDepth[level] > MaxKeysPerObject) {
                    tooMany =
                        "an object holds more than " + std::to_string(MaxKeysPerObject) + " keys";
                } else if (++keys > MaxKeys) {
                    tooMany = "the document holds more than " + std::to_string(MaxKeys) + " keys";
                }
                return !tooMany;
            default:
                return true;
        }
    };
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(), limitShape);
    } catch (const Json::exception& e) {
        return Failure(DecodeStage::Parse, OneLine(std::string("not JSON: ") + e.what()));
    }
    if (tooDeep) {
        return Failure(DecodeStage::Parse,
                       "JSON nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    if (tooMany) return Failure(DecodeStage::TooLarge, "too large: " + *tooMany);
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
