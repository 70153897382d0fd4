// The save loader's fuzz entry, shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SaveSystem {

// Feeds `data` to the save loader three ways: as the bytes of a save file, as plain JSON text
// (what --write-save reads), and, when it is UTF-8, scrambled into a save file. Returns an empty
// string when every property held, or a description of the first one that broke: decoding must
// never crash, a decoded document must pass validation, and encoding it again must give a file
// that decodes to the same document.
std::string CheckSaveLoaderInput(const uint8_t* data, size_t size);

}  // namespace SaveSystem
