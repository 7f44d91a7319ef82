#include "png_writer.h"

#include <png.h>

namespace assetgen {

bool EncodePng(int width, int height, std::span<const std::uint8_t> rgba, std::vector<std::uint8_t>& png,
               std::string& error) {
  png.clear();
  if (width <= 0 || height <= 0) {
    error = "a PNG needs a positive size, got " + std::to_string(width) + " x " + std::to_string(height);
    return false;
  }
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
  // libpng reads exactly width * height pixels from the pointer it is given; a short buffer would
  // be read past its end.
  if (rgba.size() != expected) {
    error = "a " + std::to_string(width) + " x " + std::to_string(height) + " picture needs " +
            std::to_string(expected) + " RGBA bytes, got " + std::to_string(rgba.size());
    return false;
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;

  // One pass into a buffer sized for the worst case, then trimmed to what was written.
  png.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  const int written = png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr);
  if (written == 0) {
    error = std::string("libpng: ") + image.message;
    png.clear();
    return false;
  }
  png.resize(size);
  return true;
}

}  // namespace assetgen
