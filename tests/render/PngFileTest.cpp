// PNG round trips and the errors a caller has to see.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/render/PngFile.h"

using namespace engine;

namespace {

// Sends small bitmaps through WritePng and ReadPng and compares them pixel by pixel, then gives
// both functions input they must refuse. Both report through a bool and fill an error text, which
// the round trip prints when a step fails. The reader delivers four channels whatever the file
// stored.
TEST(PngFile, RgbaAndGreyRoundTrip) {
    const auto dir = std::filesystem::temp_directory_path() / "brisko_png_test";
    // Raises no error when the folder is still there from an earlier run.
    std::filesystem::create_directories(dir);
    for (const int channels : {4, 1}) {
        Bitmap b(5, 3, channels);
        // 13 is odd, so the byte pattern does not repeat within the 60 bytes of the larger image,
        // and swapped channels, columns or rows show up.
        for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = static_cast<uint8_t>(i * 13);
        const std::string path = (dir / ("img" + std::to_string(channels) + ".png")).string();
        std::string error;
        ASSERT_TRUE(WritePng(path, b, &error)) << error;
        Bitmap back;
        ASSERT_TRUE(ReadPng(path, back, &error)) << error;
        ASSERT_EQ(back.width, 5);
        ASSERT_EQ(back.height, 3);
        ASSERT_EQ(back.channels, 4);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const uint8_t* p = back.At(x, y);
                if (channels == 4) {
                    EXPECT_EQ(0, std::memcmp(p, b.At(x, y), 4));
                } else {
                    EXPECT_EQ(p[0], *b.At(x, y));  // grey expands to r = g = b, opaque
                    EXPECT_EQ(p[3], 255);
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PngFile, FailuresSayWhichFile) {
    std::string error;
    Bitmap b;
    EXPECT_FALSE(ReadPng("/nonexistent/dir/a.png", b, &error));
    EXPECT_NE(error.find("/nonexistent/dir/a.png"), std::string::npos);
    EXPECT_FALSE(WritePng("/nonexistent/dir/b.png", Bitmap(2, 2, 4), &error));
    EXPECT_NE(error.find("b.png"), std::string::npos);
    // A default Bitmap has no pixels, and that is what the error has to name, not the path.
    EXPECT_FALSE(WritePng("/tmp/never.png", Bitmap(), &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
}

}  // namespace
