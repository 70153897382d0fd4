// PNG files through libpng: screenshots, golden images and generated icons.
#pragma once

#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// Writes a 1-channel (grey) or 4-channel (RGBA) bitmap. False and `error` set on failure.
bool WritePng(const std::string& path, const Bitmap& image, std::string* error = nullptr);
// Reads any PNG as RGBA (grey, palette and 16-bit images are converted).
bool ReadPng(const std::string& path, Bitmap& image, std::string* error = nullptr);

}  // namespace engine
