/*
 * Stateless settlement arithmetic: the balance and dive count select a band, the draw takes its
 * prize from it, and the fan-out offset follows from the previous offset and the step alone.
 */
#include "game/rewards/settlement_rules.h"

#include "platform/services/random.h"

namespace game::rewards {

std::optional<PrizeRange> TokenPrizeRange(int stage, float daibi) {
  if (daibi >= kTokenPrizeCap) {
    return std::nullopt;
  }
  if (stage <= 20) {
    return PrizeRange{200, 500};
  }
  if (stage <= 50) {
    return PrizeRange{500, 1000};
  }
  if (stage <= 75) {
    return PrizeRange{1000, 2000};
  }
  if (stage <= 100) {
    return PrizeRange{1500, 2500};
  }
  return PrizeRange{1500, 3000};
}

int DrawTokenPrize(int stage, float daibi, platform::Random& random) {
  const std::optional<PrizeRange> range = TokenPrizeRange(stage, daibi);
  if (!range) {
    return 0;
  }
  // Integer division drops the remainder: a draw of 437 pays 400.
  return random.Range(range->lo, range->hi) / 100 * 100;
}

float NextFanOffset(float tempx, int fudu) {
  if (fudu == 0) {
    return 0;
  }
  if (tempx < 0) {
    return -tempx;
  }
  const auto step = static_cast<float>(fudu);
  // Works out to -tempx - step: 60 with step 60 gives 60 - 3 * 60 = -120.
  return tempx - (tempx / step * 2 + 1) * step;
}

}  // namespace game::rewards
