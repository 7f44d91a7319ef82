/*
 * Builds a whole WAV file in memory, a 44-byte header and then two bytes per sample, with the
 * helpers appending each number low byte first as RIFF requires.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
  out.push_back(static_cast<std::uint8_t>((v >> 8U) & 0xFFU));
}

// Low half goes first, so 0x11223344 is stored as 44 33 22 11.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFFU);
  PutU16(out, v >> 16U);
}

void PutTag(std::vector<std::uint8_t>& out, const char tag[4]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBits = 16;
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2U);

  std::vector<std::uint8_t> out;
  out.reserve(44U + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
  PutU32(out, 36U + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, kChannels);
  PutU32(out, rate);
  PutU32(out, rate * kChannels * kBits / 8U);
  PutU16(out, kChannels * kBits / 8U);
  PutU16(out, kBits);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (const float s : samples) {
    // Clamping must precede the scaling: 1.0 becomes 32767, the int16_t maximum, and -1.0 becomes
    // -32767, so -32768 is never written.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
    PutU16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

}  // namespace assetgen
