#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

// A mono 16-bit PCM WAV file. Samples are in [-1, 1]; anything beyond is clipped.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace assetgen
