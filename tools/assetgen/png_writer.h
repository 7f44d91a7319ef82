#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> data);

// A PNG file of 8-bit RGBA pixels (straight alpha, rows top to bottom). Each row gets the filter
// that leaves the smallest residuals, the usual heuristic.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace assetgen
