/*
 * Maps the cash balance to how soon the next bottle floats and how much it pays. Each lookup walks
 * its ceilings upwards and returns at the first one that holds the balance, so the tests must stay
 * in ascending order. The draw functions then take one value from the band they are given.
 */
#include "game/bottles/bottle_rules.h"

#include "platform/services/random.h"

namespace game::bottles {

CountdownBand CountdownBandFor(float xianjin) {
  const float b = xianjin;
  if (b <= 3.0F) {
    return {1, 2};
  }
  if (b <= 4.0F) {
    return {2, 3};
  }
  if (b <= 5.0F) {
    return {2, 4};
  }
  if (b <= 8.0F) {
    return {3, 5};
  }
  if (b <= 10.0F) {
    return {4, 6};
  }
  // 10 to 12, 12 to 14 and 14 to 16 are three bands that happen to draw alike.
  if (b <= 16.0F) {
    return {5, 7};
  }
  // A balance of 18.0 stops here and draws 6, 7 or 8, since the upper end is left out; 18.01 falls
  // to the next band.
  if (b <= 18.0F) {
    return {6, 9};
  }
  if (b <= 19.0F) {
    return {8, 16};
  }
  if (b <= kLastBottleBalance) {
    return {15, 26};
  }
  return {kNoMoreBottles, kNoMoreBottles + 1};
}

int DrawCountdown(float xianjin, platform::Random& random) {
  const CountdownBand band = CountdownBandFor(xianjin);
  if (band.hi - band.lo == 1) {
    return band.lo;
  }
  return random.Range(band.lo, band.hi);
}

AmountBand AmountBandFor(float xianjin) {
  const float b = xianjin;
  if (b <= 1.0F) {
    return {1.02F, 1.02F};
  }
  if (b <= 3.0F) {
    return {0.4F, 0.5F};
  }
  if (b <= 4.0F) {
    return {0.3F, 0.4F};
  }
  if (b <= 5.0F) {
    return {0.1F, 0.15F};
  }
  if (b <= 8.0F) {
    return {0.05F, 0.1F};
  }
  if (b <= 10.0F) {
    return {0.05F, 0.08F};
  }
  if (b <= 12.0F) {
    return {0.03F, 0.06F};
  }
  if (b <= 14.0F) {
    return {0.03F, 0.05F};
  }
  if (b <= 16.0F) {
    return {0.03F, 0.04F};
  }
  if (b <= 19.0F) {
    return {0.02F, 0.03F};
  }
  if (b <= kLastBottleBalance) {
    return {0.01F, 0.01F};
  }
  return {0.000001F, 0.000001F};
}

float DrawAmount(float xianjin, platform::Random& random) {
  const AmountBand band = AmountBandFor(xianjin);
  // Exact comparison works because a fixed band carries the same literal at both ends.
  if (band.lo == band.hi) {
    return band.lo;
  }
  return random.Range(band.lo, band.hi);
}

}  // namespace game::bottles
