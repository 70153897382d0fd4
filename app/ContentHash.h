// A fingerprint of the game's content: a 64-bit FNV-1a hash of every file under the content
// root, by its path relative to the root (generic form, '/' between folders), in path order.
// Files and folders whose names start with '.' (editor and file-manager litter) are left out.
// It tells whether a recording was made on the content at hand, and if not, which files differ.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace app {

struct ContentHash {
    std::map<std::string, std::string> files;  // relative path -> 16 hex digits

    // One hash over every path and file hash, in path order.
    [[nodiscard]] std::string Whole() const;
};

// Hashes the content under `root`; a file that cannot be read throws std::runtime_error naming it.
ContentHash HashContent(const std::filesystem::path& root);

// What differs from `recorded` in `here`, for a message ("scenes/A.json differs, prefabs/B.json
// is missing here, scenes/C.json is new"), the first few files named; empty when nothing does.
std::string ContentDifference(const ContentHash& recorded, const ContentHash& here);

}  // namespace app
