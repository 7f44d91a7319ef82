#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

// Packs 8-bit RGBA pixels (straight alpha, rows top to bottom, `width * height * 4` bytes) into a
// PNG file in `png`. On failure returns false with `error` saying why and leaves `png` empty.
bool EncodePng(int width, int height, std::span<const std::uint8_t> rgba, std::vector<std::uint8_t>& png,
               std::string& error);

}  // namespace assetgen
