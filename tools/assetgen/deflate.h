#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

// Adler-32 checksum that closes a zlib stream.
std::uint32_t Adler32(std::span<const std::uint8_t> data);

// A complete zlib stream (header, one deflate block with the fixed Huffman codes, Adler-32).
// Matching uses a hash chain over a 32 KiB window: plenty for filtered picture rows, whose
// redundancy sits mostly in the row above.
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data);

}  // namespace assetgen
