#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "game/dive/dive_rules.h"

namespace game::swim {

// By the heading flag `left`: the step along x, and the turn about y that faces that way (the art
// faces left).
inline constexpr std::array<float, 2> kHeading{1, -1};
inline constexpr std::array<float, 2> kFacingY{180, 0};

// What a frame of swimming reads and changes: where the fish is along x, which way it heads, and
// whether its body already faces that way (it does not on the frame after a turn).
struct Stroke {
  float x = 0;
  bool left = true;
  bool facing = true;
};

// One frame: a body not facing its heading is turned first, about its left edge, stepping back by
// its width to stay in place; then the fish moves one unit, or, at the edge of the screen, spends the
// frame turning round. Returns whether the body was turned to face the heading.
//
// Which way a fish swims is a coin toss at its creation, so a branch on it would be mispredicted for
// every other fish of the sea: both directions go through the same straight-line code, with the
// heading as a sign. Negating is exact, so each step gives the very floats the two separate ways
// would (x + -1 is x - 1; -x < w is x > -w).
inline bool SwimFrame(Stroke& s, float width) {
  // Read from a table by the flag, not chosen: the compiler turns a choice back into a branch.
  const float heading = kHeading[static_cast<size_t>(s.left)];
  const bool turnsBody = !s.facing;
  if (turnsBody) [[unlikely]] {
    s.x += heading * width;
    s.facing = true;
  }
  if (heading * s.x < dive::kHalfWidth) {
    s.x += heading;
  } else {
    s.left = !s.left;
    s.facing = false;
  }
  return turnsBody;
}

// Whether every step from `along` to the edge lands exactly where the sum of the steps does: the
// position lies on a grid of 2^-14 (whole numbers, as the fish are placed and sized, lie on it) and
// under 2^23 in size. Every position on the way is then a multiple of the grid (of 1, for a coarser
// one) with fewer than 2^24 of them between it and 0: a float, on which each step lands exactly. The
// finest grid holds such floats up to 1,024, past the edge at 540, and under 2^23 the count of steps
// to the edge is a float too. A fish crossing the screen takes one addition.
inline bool OnExactGrid(float along) {
  const float onGrid = along * 0x1p14F;  // exact: a power of two
  return std::fabs(along) < 0x1p23F && onGrid == std::floor(onGrid);
}

// Plain steps that stay within one binade of |along| at or above 1: there the unit is a whole number
// of ulps, so every step is exact and so is their sum. 0 below 1 (a step rounds) and from 2^23 on
// (whole numbers run out); NaN fails both tests.
inline double StepsInBinade(float along) {
  const float size = std::fabs(along);
  if (!(size >= 1.0F) || !(size < 0x1p23F)) {
    return 0;
  }
  // The binade [bottom, 2 * bottom) that holds size: its exponent bits alone.
  const auto bottom = std::bit_cast<float>(std::bit_cast<uint32_t>(size) & 0x7F800000U);
  const float top = 2 * bottom;
  // Heading out from 0 the position must stay under the binade's top; heading in, at or over its
  // bottom. Both differences are exact: the two floats lie within a factor of two of each other.
  return along > 0 ? std::ceil(top - along) - 1 : std::floor(size - bottom);
}

// How many of the next `frames` plain steps one addition can take at once, giving the float that
// stepping one unit at a time would. `along` is the position measured along the heading; the steps
// must all start short of the edge. 0 or 1 means: step singly.
inline uint64_t StraightRun(float along, uint64_t frames) {
  if (!(along < dive::kHalfWidth)) {
    return 0;  // at the edge, or NaN
  }
  // Every step taken starts short of the edge: the last one from along + run - 1.
  const double toEdge = std::ceil(static_cast<double>(dive::kHalfWidth) - along);
  const double exact = OnExactGrid(along) ? toEdge : std::min(StepsInBinade(along), toEdge);
  const double run = std::min(static_cast<double>(frames), exact);
  return run > 0 ? static_cast<uint64_t>(run) : 0;
}

// `frames` frames of SwimFrame, bit for bit, in far fewer steps: a fish crossing the screen takes
// a handful of additions instead of a thousand. Returns whether the body was turned on any of them.
inline bool SwimFrames(Stroke& s, float width, uint64_t frames) {
  if (frames == 1) {
    return SwimFrame(s, width);  // a fish looked at every frame
  }
  bool turned = false;
  while (frames > 0) {
    const float heading = kHeading[static_cast<size_t>(s.left)];
    const uint64_t run = s.facing ? StraightRun(heading * s.x, frames) : 0;
    if (run > 1) {
      s.x += heading * static_cast<float>(run);
      frames -= run;
    } else {
      turned = SwimFrame(s, width) || turned;
      --frames;
    }
  }
  return turned;
}

}  // namespace game::swim
