#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

struct SDL_Surface;

namespace platform {

// A sprite resized, mirrored and turned in one pass, for the software renderer's ready-drawn copies
// of a catch hanging from the hook: each fish swings into its place over a few seconds, so a new
// turn is made on most frames while a catch comes in, and making it must cost little next to
// drawing it. Sampling goes through premultiplied colour, so the transparent surroundings never
// darken the edges.
class TurnedPicture {
 public:
  // Lays out the picture `width` x `height` pixels (the sprite as drawn, before the turn), turned
  // clockwise by `angleDegrees` about `centre`, a point measured from its top-left corner.
  TurnedPicture(int width, int height, float angleDegrees, Vec2 centre);

  // The turned picture's size, just large enough to hold it with its filtered edge.
  [[nodiscard]] int width() const { return outWidth_; }
  [[nodiscard]] int height() const { return outHeight_; }
  // Where its top-left corner lies from the top-left corner of the unturned rectangle.
  [[nodiscard]] Vec2 offset() const { return {centre_.x - originX_, centre_.y - originY_}; }

  // Writes it into `pixels` (ARGB8888, rows `pitch` bytes apart, width() x height()), every pixel:
  // `source` (ARGB8888) stretched to the laid-out size, mirrored within it when asked, then turned.
  // Filtered (bilinear) when `smooth`, else the nearest texel. `scratch` is reused between calls.
  void Paint(const SDL_Surface& source, bool mirrored, bool smooth, std::vector<uint32_t>& scratch, void* pixels,
             int pitch) const;

 private:
  int width_;
  int height_;
  Vec2 centre_;
  float cos_ = 1;
  float sin_ = 0;
  // The centre of the turn in the new picture.
  float originX_ = 0;
  float originY_ = 0;
  int outWidth_ = 0;
  int outHeight_ = 0;
};

}  // namespace platform
