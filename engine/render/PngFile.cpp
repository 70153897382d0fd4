// PNG reading and writing with libpng's simplified API, which handles the format conversions
// and reports errors without setjmp in our code.
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {

// Saves and loads bitmaps as PNG files, returning false on failure and filling the error text only
// when the caller passes a string for it. Writing takes one-channel images as grey and treats the
// rest as RGBA; reading always yields four channels.
bool WritePng(const std::string& path, const Bitmap& image, std::string* error) {
    if (!image.Valid()) {
        if (error) *error = "cannot write '" + path + "': the image is empty or malformed";
        return false;
    }
    png_image png;
    // libpng requires the control structure to be zeroed and its version set before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(),
                                           image.width * image.channels, nullptr);
    if (!ok) {
        if (error) *error = "cannot write '" + path + "': " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Bitmap& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        if (error) *error = "cannot read '" + path + "': " + png.message;
        return false;
    }
    // Must be set between the two read calls: the first fills in the size, the second converts the
    // pixels to this format, whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(png.width), static_cast<int>(png.height), 4);
    // A row stride of 0 means tightly packed rows, matching the four bytes per pixel allocated
    // above.
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
        if (error) *error = "cannot read '" + path + "': " + png.message;
        png_image_free(&png);
        return false;
    }
    // Reached only after a complete read, so a failed one leaves the caller's bitmap as it was.
    image = std::move(out);
    return true;
}

}  // namespace engine
