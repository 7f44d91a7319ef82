#pragma once

namespace game::dive {

// The numbers that shape a dive: how deep the view goes, where the rows of fish lie, which kinds a
// row holds, what a fish is worth and how the catch fans out under the hook. Kept as plain
// functions so the tests and the benchmark can check them without a scene.

// One fish row per 10 m of line, 1920 units (one screen) tall.
inline constexpr int kRowHeight = 1920;
// Every row is cut into five bands, one fish per band.
inline constexpr int kBandHeight = 384;
inline constexpr int kFishPerRow = 5;
inline constexpr int kBubblesPerRow = 2;
// The hook hangs this far below the screen centre for the whole dive.
inline constexpr float kHookScreenY = -400;
// The ascent ends once the view offset is back at this height or lower.
inline constexpr float kSurfaceOffset = 400;
// Fish and the hook stay within half a canvas width of the centre.
inline constexpr float kHalfWidth = 540;
// Ascent speeds, in view units per frame.
inline constexpr float kAscentSpeed = 12;
inline constexpr float kFullHookSpeed = 200;

// Depth of the view for a line of `lineDistance` metres: one screen per 10 m (whole rows only)
// plus one screen, so a 30 m line reaches 7,680 units.
constexpr int DiveDepth(int lineDistance) {
  return (lineDistance / 10) * kRowHeight + kRowHeight;
}

// Number of fish rows a line fills.
constexpr int RowCount(int lineDistance) {
  return lineDistance < 10 ? 0 : lineDistance / 10;
}

// Top of the first fish band of row `row` (the band is [top - 384, top) in the fish layer).
constexpr int RowTop(int row) {
  return -2920 - kRowHeight * row;
}

// The kinds row `row` draws from, as the half-open range [lo, hi). Row 0 holds kind 1 only; rows 1
// to 3 start at kind 1; from row 4 on a row holds the four kinds row - 2 to row + 1.
struct KindRange {
  int lo;
  int hi;
};
constexpr KindRange RowKinds(int row) {
  if (row <= 0) {
    return {1, 2};
  }
  return {row <= 3 ? 1 : row - 2, row + 2};
}

// Coins a fish of kind `kind` is worth; kind 0 (a ticket or a starfish) gives 50, never paid out.
constexpr int FishPrice(int kind) {
  return 50 * kind + 50;
}

// The z rotation of the k-th object hanging on the hook: straight down for the first, then
// alternating to either side in 15 degree steps. The table on the hook has 50 entries; longer
// catches (49 or more hooks with the bottle) simply carry the same pattern on.
constexpr float FanAngle(int k) {
  if (k <= 0) {
    return -90;
  }
  const int h = k / 2;
  return static_cast<float>(k % 2 == 1 ? -90 - 15 * h : -90 + 15 * h);
}

}  // namespace game::dive
