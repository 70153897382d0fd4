/*
 * Fingerprints a folder tree so that two copies of the content can be compared. HashContent walks
 * the tree and stores a hex hash for each visible regular file in a map; Whole folds that map into
 * a single hash, and ContentDifference walks two maps and words what changed. Because the map is
 * sorted by path, the result does not depend on the order in which the file system lists entries.
 */
#include "app/ContentHash.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// The caller owns the running hash, so data fed in several blocks gives the same result as the
// same data fed at once. The multiplication wraps modulo 2^64, which unsigned arithmetic defines.
void Mix(std::uint64_t& hash, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Where char is signed, a byte such as 0xFF would otherwise sign-extend and flip the upper
        // bits too, giving another hash than on other platforms.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= kFnvPrime;
    }
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero. The padded, fixed width lets Whole append file
    // hashes without a separator after them.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string HashFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the content file " + file.string());
    std::uint64_t hash = kFnvOffset;
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read usually comes up short, and the rest of the block still holds old bytes,
        // so only gcount() of them count.
        Mix(hash, block.data(), static_cast<std::size_t>(in.gcount()));
    }
    // The loop ends at the end of the file and on a failed read alike; bad() tells the second from
    // the first.
    if (in.bad()) throw std::runtime_error("cannot read the content file " + file.string());
    return Hex(hash);
}

bool Hidden(const std::filesystem::path& relative) {
    for (const auto& part : relative) {
        if (part.string().starts_with('.')) return true;
    }
    return false;
}

}  // namespace

std::string ContentHash::Whole() const {
    std::uint64_t hash = kFnvOffset;
    for (const auto& [path, fileHash] : files) {
        Mix(hash, path.data(), path.size() + 1);  // with its terminating zero as a separator
        Mix(hash, fileHash.data(), fileHash.size());
    }
    return Hex(hash);
}

ContentHash HashContent(const std::filesystem::path& root) {
    ContentHash content;
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(root, ec);
    if (ec) throw std::runtime_error("cannot read the content folder " + root.string());
    for (const auto& entry : it) {
        const std::filesystem::path relative = entry.path().lexically_relative(root);
        // The test looks at the path below the root, so a dot folder above the root hides nothing.
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (Hidden(relative) || !entry.is_regular_file(ec)) continue;
        content.files[relative.generic_string()] = HashFile(entry.path());
    }
    return content;
}

// Missing and differing files come first in path order, then new ones in path order.
std::string ContentDifference(const ContentHash& recorded, const ContentHash& here) {
    std::vector<std::string> changes;
    for (const auto& [path, hash] : recorded.files) {
        const auto found = here.files.find(path);
        if (found == here.files.end()) {
            changes.push_back(path + " is missing here");
        } else if (found->second != hash) {
            changes.push_back(path + " differs");
        }
    }
    for (const auto& [path, hash] : here.files) {
        if (!recorded.files.contains(path)) changes.push_back(path + " is new");
    }
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < changes.size() && i < kNamed; ++i) {
        if (i > 0) text += ", ";
        text += changes[i];
    }
    // With seven changes, five are named and the text ends in "and 2 more".
    if (changes.size() > kNamed) {
        text += " and " + std::to_string(changes.size() - kNamed) + " more";
    }
    return text;
}

}  // namespace app
