// Support commands for save files, run by the app instead of the game:
//   brisko --print-save [FILE]   prints the unscrambled document of a save file
//   brisko --write-save FILE     writes a save file from a JSON document on standard input
// Both return the exit code: 0, or 1 after one line on `err` (and nothing written).
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

namespace SaveSystem {

// Both check a document as the game reads it: root keys the game has no sub-system for are not
// checked (the game keeps them).

// Prints the document of the save file `file` as tab-indented JSON with non-ASCII characters
// as themselves (UTF-8). Reads only: a bad file is reported, not moved aside.
int PrintSaveCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Reads a JSON document from `in`, checks that it is a save document whose members have the
// types the game reads (SaveMemberTypes), and writes it to `file` as a save file, atomically.
int WriteSaveCommand(const std::filesystem::path& file, std::istream& in, std::ostream& err);

}  // namespace SaveSystem
