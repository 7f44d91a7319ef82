/*
 * Compresses bytes into a zlib stream. ZlibCompress walks the input once, looks up earlier
 * positions with the same three-byte hash, and emits a back-reference when at least three bytes
 * repeat, or else a single literal. WriteMatch and WriteLiteralOrLength turn these into codes,
 * which BitWriter packs into the output vector. The checksum is appended after the last partial
 * byte is flushed, since it must start on a byte boundary.
 */
#include "deflate.h"

#include <algorithm>
#include <array>

namespace assetgen {
namespace {

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// Limits the candidates tried per position; raising it may find longer matches but costs time.
constexpr int kMaxChain = 48;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the least significant end; Huffman codes go in most significant bit
// first, extra bits least significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      Bit((value >> i) & 1U);
    }
  }

  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) {
      Bit((code >> i) & 1U);
    }
  }

  // Pads a partial byte with zero bits; on a byte boundary it does nothing.
  void Flush() {
    if (used_ > 0) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }

 private:
  void Bit(std::uint32_t bit) {
    // Bytes fill from the low end: the block header, Bits(1, 1) then Bits(1, 2), sets bits 0 and 1
    // and leaves bit 2 clear, so the byte so far is 0x03.
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) {
      Flush();
    }
  }

  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

void WriteLiteralOrLength(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(static_cast<std::uint32_t>(0x30 + symbol), 8);
  } else if (symbol < 256) {
    bits.Code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(static_cast<std::uint32_t>(symbol - 256), 7);
  } else {
    bits.Code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
  }
}

void WriteMatch(BitWriter& bits, int length, int distance) {
  // Searching down from the top finds the largest base that fits, so 258 takes the last entry,
  // which has no extra bits. Length 14 stops at base 13, index 9: symbol 266, then one extra bit
  // of value 1.
  int li = 28;
  while (kLengthBase[static_cast<std::size_t>(li)] > length) {
    --li;
  }
  WriteLiteralOrLength(bits, 257 + li);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(li)]),
            kLengthExtra[static_cast<std::size_t>(li)]);
  int di = 29;
  while (kDistBase[static_cast<std::size_t>(di)] > distance) {
    --di;
  }
  bits.Code(static_cast<std::uint32_t>(di), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]),
            kDistExtra[static_cast<std::size_t>(di)]);
}

// Reads three bytes, so callers must check that many remain. The product wraps at 32 bits and its
// top 15 bits index the head table.
std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = (static_cast<std::uint32_t>(p[0]) << 16U) | (static_cast<std::uint32_t>(p[1]) << 8U) | p[2];
  return (v * 2654435761U) >> (32 - kHashBits);
}

}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16U) | a;
}

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  BitWriter bits(out);
  bits.Bits(1, 1);  // final block
  bits.Bits(1, 2);  // fixed Huffman codes

  // Positions are held as int, so the input must be shorter than 2 GiB.
  const int n = static_cast<int>(data.size());
  // head holds the newest position for each hash, and prev links a position to the one before it
  // with the same hash; -1 ends a chain.
  std::vector<int> head(std::size_t{1} << kHashBits, -1);
  std::vector<int> prev(static_cast<std::size_t>(n), -1);
  const std::uint8_t* src = data.data();

  const auto insert = [&](int pos) {
    if (pos + kMinMatch <= n) {
      const std::uint32_t h = Hash3(src + pos);
      prev[static_cast<std::size_t>(pos)] = head[h];
      head[h] = pos;
    }
  };

  int pos = 0;
  while (pos < n) {
    int bestLength = 0;
    int bestDistance = 0;
    if (pos + kMinMatch <= n) {
      const int limit = std::min(kMaxMatch, n - pos);
      int candidate = head[Hash3(src + pos)];
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const int distance = pos - candidate;
        // Chains run from newest to oldest, so the remaining candidates are farther away still.
        if (distance > kWindow) {
          break;
        }
        int length = 0;
        // Bytes are compared because different triples can share a hash. A match may run on into
        // the bytes it is producing: six equal bytes become one literal and a match of length 5 at
        // distance 1.
        while (length < limit && src[candidate + length] == src[pos + length]) {
          ++length;
        }
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) {
            break;
          }
        }
        candidate = prev[static_cast<std::size_t>(candidate)];
      }
    }
    if (bestLength >= kMinMatch) {
      WriteMatch(bits, bestLength, bestDistance);
      // Positions inside the match are indexed too, so later matches can begin there. This has to
      // follow the search, or pos would find itself at distance 0.
      for (int i = 0; i < bestLength; ++i) {
        insert(pos + i);
      }
      pos += bestLength;
    } else {
      WriteLiteralOrLength(bits, src[pos]);
      insert(pos);
      ++pos;
    }
  }
  WriteLiteralOrLength(bits, 256);  // end of block
  bits.Flush();

  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((adler >> shift) & 0xFFU));
  }
  return out;
}

}  // namespace assetgen
