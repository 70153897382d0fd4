// Support commands for save files.
#include "game/savefile/SaveCommands.h"

#include <iterator>
#include <string>

#include "engine/content/AtomicFile.h"
#include "game/savefile/SaveCodec.h"
#include "game/savefile/SaveMemberTypes.h"

namespace SaveSystem {

namespace {

// Takes the message by value because it edits its own copy. Line breaks become spaces so that a
// report stays one line, and the constant result of 1 lets callers write `return Fail(...)` and
// hand it on as the exit code.
int Fail(std::ostream& err, std::string message) {
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';  // a path may hold a line break
    }
    err << "brisko: " << message << '\n';
    return 1;
}

}  // namespace

int PrintSaveCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code sizeError;
    // The error_code overload does not throw. When the size cannot be had, as for a missing file,
    // the limit check is skipped and ReadWholeFile below reports the cause.
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (!sizeError) {
        if (std::optional<std::string> problem = SaveCodec::TooLarge(size)) {
            std::string message = "'";
            message += file.string();
            message += "' is not a save file: ";
            message += *problem;
            return Fail(err, message);
        }
    }
    std::string bytes;
    std::string error;
    switch (engine::ReadWholeFile(file, bytes, error)) {
        case engine::ReadStatus::Missing:
            return Fail(err, "no save file at '" + file.string() + "'");
        case engine::ReadStatus::Failed:
            return Fail(err, error);
        case engine::ReadStatus::Ok:
            break;
    }
    // Uses the same key as SaveFile::Load. Owner names come from the fixed table, so no sub-system
    // has to be registered for the command to run.
    DecodeResult decoded =
        SaveCodec::Decode(bytes, SecureHelper::SaveFileKey, SaveMemberTypes::OwnerOf);
    if (!decoded)
        return Fail(
            err, std::string("'").append(file.string()) + "' is not a save file: " + decoded.error);
    out << decoded.document->dump(1, '\t') << '\n';
    // A failed write leaves the stream in a failed state, so one test after the output covers the
    // whole document.
    return out.good() ? 0 : Fail(err, "cannot write the document to standard output");
}

int WriteSaveCommand(const std::filesystem::path& file, std::istream& in, std::ostream& err) {
    // All of the input is read and checked before `file` is touched, so rejected input leaves an
    // existing save as it was.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Fail(err, "cannot read standard input");
    DecodeResult parsed = SaveCodec::ParseDocument(text, SaveMemberTypes::OwnerOf);
    if (!parsed) return Fail(err, "standard input is not a save document: " + parsed.error);
    // Must follow the parse check: `document` is dereferenced here and holds a value only after a
    // successful parse.
    if (std::optional<std::string> problem = SaveMemberTypes::CheckTypes(*parsed.document)) {
        return Fail(err, "standard input is not a save document: " + *problem);
    }
    try {
        engine::WriteFileAtomically(file, SaveCodec::Encode(*parsed.document));
    } catch (const engine::FileError& e) {
        return Fail(err, e.what());
    }
    return 0;
}

}  // namespace SaveSystem
