#include "platform/sdl/turned_picture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace platform {
namespace {

uint32_t* RowAt(void* pixels, int pitch, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
}

// Narrows [from, to) to the steps x at which start + step * x lies within [lo, hi), give or take
// a step: the loop's own tests settle the edges exactly.
void Span(float start, float step, float lo, float hi, int& from, int& to) {
  if (std::fabs(step) < 1e-6F) {
    if (start < lo || start >= hi) {
      to = from;
    }
    return;
  }
  // Kept within a range a row can have, so that the conversions below stay defined.
  constexpr float kFar = 1e6F;
  float a = std::clamp((lo - start) / step, -kFar, kFar);
  float b = std::clamp((hi - start) / step, -kFar, kFar);
  if (a > b) {
    std::swap(a, b);
  }
  from = std::max(from, static_cast<int>(std::floor(a)) - 1);
  to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
}

// A colour channel times alpha over 255, rounded.
uint32_t Premultiply(uint32_t channel, uint32_t alpha) {
  const uint32_t v = channel * alpha + 128;
  return (v + (v >> 8)) >> 8;
}

// Four ARGB words mixed channel by channel with weights that add up to 256: two channels at a
// time, each in a 16-bit lane, where 255 * 256 still fits.
inline uint32_t Mix4(const uint32_t* top, const uint32_t* bottom, uint32_t wx, uint32_t wy) {
  constexpr uint32_t kLanes = 0x00FF00FFU;
  const uint32_t w11 = (wx * wy) >> 8;
  const uint32_t w10 = wx - w11;
  const uint32_t w01 = wy - w11;
  const uint32_t w00 = 256 - wx - wy + w11;
  const uint32_t rb =
      (((top[0] & kLanes) * w00 + (top[1] & kLanes) * w10 + (bottom[0] & kLanes) * w01 + (bottom[1] & kLanes) * w11) >>
       8) &
      kLanes;
  const uint32_t ag = (((top[0] >> 8) & kLanes) * w00 + ((top[1] >> 8) & kLanes) * w10 +
                       ((bottom[0] >> 8) & kLanes) * w01 + ((bottom[1] >> 8) & kLanes) * w11) &
                      ~kLanes;
  return rb | ag;
}

// 255 / alpha in 16.16 fixed point, for every alpha: the colour of a translucent pixel back from
// premultiplied, a multiply instead of a division.
struct Reciprocals {
  std::array<uint32_t, 256> of{};
  constexpr Reciprocals() {
    for (uint32_t a = 1; a < 256; ++a) {
      of[a] = (255U << 16) / a;
    }
  }
};
constexpr Reciprocals kReciprocals;

inline uint32_t Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255 || a == 0) {
    return a == 0 ? 0 : p;
  }
  const uint32_t r = kReciprocals.of[a];
  const auto channel = [r](uint32_t c) { return std::min<uint32_t>(255, (c * r + 0x8000) >> 16); };
  return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

constexpr float kFixedOne = 65536.0F;

}  // namespace

TurnedPicture::TurnedPicture(int width, int height, float angleDegrees, Vec2 centre)
    : width_(width), height_(height), centre_(centre) {
  const float rad = angleDegrees * std::numbers::pi_v<float> / 180.0F;
  // Exact at quarter turns, which then move whole pixels.
  const auto snap = [](float v) {
    return std::fabs(v) < 1e-6F ? 0.0F : std::fabs(std::fabs(v) - 1) < 1e-6F ? std::copysign(1.0F, v) : v;
  };
  cos_ = snap(std::cos(rad));
  sin_ = snap(std::sin(rad));
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  bool first = true;
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
    const float dx = corner.x - centre.x;
    const float dy = corner.y - centre.y;
    const float x = dx * cos_ - dy * sin_;
    const float y = dx * sin_ + dy * cos_;
    minX = first ? x : std::min(minX, x);
    maxX = first ? x : std::max(maxX, x);
    minY = first ? y : std::min(minY, y);
    maxY = first ? y : std::max(maxY, y);
    first = false;
  }
  // The centre in the new picture, a pixel in from the turned corners for the filtered edge. Its
  // fraction of a pixel is the one that puts the new pixels on the old ones wherever a turn allows
  // it (quarter turns), so those move pixels one for one instead of blurring them.
  const float ax = 0.5F + (centre.x - 0.5F) * cos_ - (centre.y - 0.5F) * sin_;
  const float ay = 0.5F + (centre.x - 0.5F) * sin_ + (centre.y - 0.5F) * cos_;
  originX_ = ax + std::ceil(-minX - ax) + 1;
  originY_ = ay + std::ceil(-minY - ay) + 1;
  outWidth_ = static_cast<int>(std::ceil(originX_ + maxX)) + 1;
  outHeight_ = static_cast<int>(std::ceil(originY_ + maxY)) + 1;
}

void TurnedPicture::Paint(const SDL_Surface& source, bool mirrored, bool smooth, std::vector<uint32_t>& scratch,
                          void* pixels, int pitch) const {
  const int sw = source.w;
  const int sh = source.h;
  // The source premultiplied, with a clear border a texel wide so that the filter may read past
  // the edges.
  const int bw = sw + 2;
  scratch.assign(static_cast<size_t>(bw) * static_cast<size_t>(sh + 2), 0U);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* in = RowAt(source.pixels, source.pitch, y);
    uint32_t* out = &scratch[static_cast<size_t>(y + 1) * static_cast<size_t>(bw) + 1];
    for (int x = 0; x < sw; ++x) {
      const uint32_t v = in[x];
      const uint32_t a = v >> 24;
      out[x] = a == 255 ? v
                        : (a << 24) | (Premultiply((v >> 16) & 0xFF, a) << 16) |
                              (Premultiply((v >> 8) & 0xFF, a) << 8) | Premultiply(v & 0xFF, a);
    }
  }
  // From the stretched picture's pixels to the source's texels.
  const float kx = static_cast<float>(sw) / static_cast<float>(width_);
  const float ky = static_cast<float>(sh) / static_cast<float>(height_);
  // Along a row of the new picture the point read moves by a fixed step in the source.
  const float stepX = (mirrored ? -cos_ : cos_) * kx;
  const float stepY = -sin_ * ky;
  // Read in bordered texels: a filtered read starts half a texel back, at the texel up and left
  // of the point, and the border adds one.
  const float shift = smooth ? 0.5F : 1.0F;
  const auto dux = static_cast<int32_t>(std::lround(stepX * kFixedOne));
  const auto duy = static_cast<int32_t>(std::lround(stepY * kFixedOne));
  for (int y = 0; y < outHeight_; ++y) {
    uint32_t* row = RowAt(pixels, pitch, y);
    std::fill(row, row + outWidth_, 0U);
    // Back from the new picture's pixel to the point of the stretched one it shows.
    const float py = static_cast<float>(y) + 0.5F - originY_;
    const float px0 = 0.5F - originX_;
    float sx = px0 * cos_ + py * sin_ + centre_.x;
    const float sy = -px0 * sin_ + py * cos_ + centre_.y;
    if (mirrored) {
      sx = static_cast<float>(width_) - sx;
    }
    const float startX = sx * kx + shift;
    const float startY = sy * ky + shift;
    int from = 0;
    int to = outWidth_;
    Span(startX, stepX, 0, static_cast<float>(sw + 1), from, to);
    Span(startY, stepY, 0, static_cast<float>(sh + 1), from, to);
    auto ux = static_cast<int32_t>(std::lround((startX + stepX * static_cast<float>(from)) * kFixedOne));
    auto uy = static_cast<int32_t>(std::lround((startY + stepY * static_cast<float>(from)) * kFixedOne));
    for (int x = from; x < to; ++x, ux += dux, uy += duy) {
      if (ux < 0 || uy < 0) {
        continue;
      }
      const int bx = ux >> 16;
      const int by = uy >> 16;
      if (smooth) {
        if (bx > sw || by > sh) {
          continue;
        }
        const uint32_t* top = &scratch[static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx)];
        const uint32_t* bottom = top + bw;
        if ((top[0] | top[1] | bottom[0] | bottom[1]) == 0) {
          // Clear all round, as most of a turned fish's corners are.
          continue;
        }
        const auto wx = static_cast<uint32_t>((ux >> 8) & 0xFF);
        const auto wy = static_cast<uint32_t>((uy >> 8) & 0xFF);
        row[x] = Unpremultiply(Mix4(top, bottom, wx, wy));
      } else {
        if (bx < 1 || by < 1 || bx > sw || by > sh) {
          continue;
        }
        row[x] = Unpremultiply(scratch[static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx)]);
      }
    }
  }
}

}  // namespace platform
