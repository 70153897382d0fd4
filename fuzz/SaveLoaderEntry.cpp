// The save loader's fuzz entry: decode, then check what a decoded document promises.
#include "fuzz/SaveLoaderEntry.h"

#include <string_view>

#include "game/savefile/SaveCodec.h"
#include "game/savefile/SecureHelper.h"
#include "game/savefile/Utf16.h"

namespace SaveSystem {

namespace {

// A decoded document must be a valid save document, and must survive another save and load.
std::string CheckDecoded(const DecodeResult& decoded, const char* how) {
    // Refusing the input is fine, provided the error is a non-empty message on a single line.
    if (!decoded) {
        if (decoded.error.empty()) return std::string(how) + ": failed without a message";
        if (decoded.error.find('\n') != std::string::npos) {
            return std::string(how) + ": error message spans lines";
        }
        return {};
    }
    // A result that tests true stands for a problem, not for success.
    if (SaveCodec::Validate(*decoded.document)) {
        return std::string(how) + ": decoded document fails validation";
    }
    const std::string text = SaveCodec::ToJsonText(*decoded.document);
    for (char c : text) {
        // The cast is needed because plain `char` may be signed, which would make bytes from 0x80
        // up negative and let them pass.
        if (static_cast<unsigned char>(c) >= 0x80) return std::string(how) + ": text not ASCII";
    }
    // The round trip compares documents, not bytes, so the encoded file may differ from the input.
    DecodeResult again = SaveCodec::Decode(SaveCodec::Encode(*decoded.document));
    if (!again) return std::string(how) + ": re-encoded document fails: " + again.error;
    if (*again.document != *decoded.document) {
        return std::string(how) + ": re-encoded document differs";
    }
    return {};
}

}  // namespace

// The raw bytes are tried first, then the plain text, then the scrambled form, and the first
// problem found is returned. `bytes` only views the caller's data.
std::string CheckSaveLoaderInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (std::string problem = CheckDecoded(SaveCodec::Decode(bytes), "as save file");
        !problem.empty()) {
        return problem;
    }
    DecodeResult plain = SaveCodec::ParseDocument(bytes);
    if (std::string problem = CheckDecoded(plain, "as JSON text"); !problem.empty()) {
        return problem;
    }
    // The same text scrambled must decode exactly as the plain text parses.
    if (std::optional<std::u16string> units = Utf8ToUtf16(bytes)) {
        // Scrambling works on UTF-16 units, so the text is converted, scrambled and turned back
        // into UTF-8 to form a file. Input that is not UTF-8 skips this part.
        std::optional<std::string> file =
            Utf16ToUtf8(SecureHelper::EncryptDecrypt(*units, SecureHelper::SaveFileKey));
        if (!file) return "scrambled UTF-8 text is not valid UTF-16";
        DecodeResult scrambled = SaveCodec::Decode(*file);
        // The stage and error are compared too, so refused text must fail in the same way on both
        // routes.
        if (scrambled.stage != plain.stage || scrambled.error != plain.error ||
            scrambled.document != plain.document) {
            return "scrambled text decodes unlike the plain text";
        }
    }
    return {};
}

}  // namespace SaveSystem
