#include "tools/assetgen/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Reads a PNG back as 8-bit RGBA, the way the game's loader sees it.
std::vector<std::uint8_t> DecodeRgba(const std::vector<std::uint8_t>& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    ADD_FAILURE() << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << image.message;
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

// Straight alpha must survive as it is: a half-transparent red stays (255, 0, 0, 128), and the colour
// under a fully transparent pixel (the sprite edge bleed) is kept, not zeroed.
TEST(PngWriter, PixelsComeBackExactlyRowsTopToBottom) {
  const int width = 3;
  const int height = 2;
  const std::vector<std::uint8_t> rgba = {
      255, 0, 0, 128, 0,   255, 0,  255, 10, 20, 30, 0,    // top row
      1,   2, 3, 4,   200, 100, 50, 255, 0,  0,  0,  255,  // bottom row
  };
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodePng(width, height, rgba, png, error)) << error;

  int decodedWidth = 0;
  int decodedHeight = 0;
  EXPECT_EQ(DecodeRgba(png, decodedWidth, decodedHeight), rgba);
  EXPECT_EQ(decodedWidth, width);
  EXPECT_EQ(decodedHeight, height);
}

TEST(PngWriter, RefusesSizesThatDoNotMatchThePixels) {
  struct Case {
    int width;
    int height;
    std::size_t bytes;
  };
  for (const Case& c : {Case{0, 2, 0}, Case{2, -1, 0}, Case{2, 2, 15}, Case{2, 2, 17}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.bytes));
    const std::vector<std::uint8_t> rgba(c.bytes, 7);
    std::vector<std::uint8_t> png = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(EncodePng(c.width, c.height, rgba, png, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
}  // namespace assetgen
