/*
 * Checks the rules for token prizes and for spreading caught objects sideways. A stage and a token
 * balance choose a prize band or none, and a draw takes a multiple of 100 from that band. The fan
 * rule computes each offset from the one before, so the tests feed every result back in as the
 * next input.
 */
#include "game/rewards/settlement_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/services/random.h"

namespace game::rewards {
namespace {

struct BandCase {
  int stage;
  float daibi;
  std::optional<PrizeRange> expected;
};

TEST(TokenPrizeTest, BandsByStageAndTheTokenCap) {
  // Neighbouring stages such as 20 and 21 pin the edges of the bands, and 4499999 against 4500000
  // pins the cap; a float holds both exactly.
  const std::vector<BandCase> cases = {
      {6, 0, PrizeRange{200, 500}},      {20, 0, PrizeRange{200, 500}},      {21, 0, PrizeRange{500, 1000}},
      {50, 0, PrizeRange{500, 1000}},    {51, 0, PrizeRange{1000, 2000}},    {75, 0, PrizeRange{1000, 2000}},
      {76, 0, PrizeRange{1500, 2500}},   {100, 0, PrizeRange{1500, 2500}},   {101, 0, PrizeRange{1500, 3000}},
      {5000, 0, PrizeRange{1500, 3000}}, {6, 4499999, PrizeRange{200, 500}}, {101, 4499999, PrizeRange{1500, 3000}},
      {6, 4500000, std::nullopt},        {101, 4500000, std::nullopt},       {50, 4500001, std::nullopt},
      {50, 1e9F, std::nullopt},
  };
  for (const BandCase& c : cases) {
    EXPECT_EQ(TokenPrizeRange(c.stage, c.daibi), c.expected) << "stage " << c.stage << ", tokens " << c.daibi;
  }
}

// Every multiple of 100 in the band comes up, and nothing else does.
TEST(TokenPrizeTest, DrawsEveryMultipleOfAHundredInTheBand) {
  struct DrawCase {
    int stage;
    std::set<int> prizes;
  };
  // The upper end of a band is not drawn: 200 to 500 gives 200, 300 and 400.
  const std::vector<DrawCase> cases = {
      {6, {200, 300, 400}},
      {21, {500, 600, 700, 800, 900}},
      {51, {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900}},
      {76, {1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400}},
      {101, {1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900}},
  };
  platform::Random random(42);
  for (const DrawCase& c : cases) {
    std::set<int> seen;
    // The widest band has 15 values, so 2000 draws miss one with negligible chance.
    for (int n = 0; n < 2000; ++n) {
      seen.insert(DrawTokenPrize(c.stage, 0, random));
    }
    EXPECT_EQ(seen, c.prizes) << "stage " << c.stage;
  }
}

TEST(TokenPrizeTest, NothingAtTheCap) {
  platform::Random random(42);
  for (int n = 0; n < 50; ++n) {
    // Where there is no band, the draw answers 0.
    EXPECT_EQ(DrawTokenPrize(60, 4500000, random), 0);
  }
}

TEST(FanOutTest, AlternatesOutwardsFromTheCentre) {
  struct FanCase {
    int fudu;
    std::vector<float> offsets;
  };
  const std::vector<FanCase> cases = {
      {60, {0, -60, 60, -120, 120, -180, 180, -240}},
      {45, {0, -45, 45, -90, 90}},
      // A scene that sets no step keeps the whole catch in the middle.
      {0, {0, 0, 0}},
  };
  for (const FanCase& c : cases) {
    float tempx = 0;
    for (size_t k = 0; k < c.offsets.size(); ++k) {
      EXPECT_EQ(tempx, c.offsets[k]) << "step " << c.fudu << ", object " << k;
      // Stepped after the check, so object 0 sits at 0; then -60 turns into 60, and 60 into -120.
      tempx = NextFanOffset(tempx, c.fudu);
    }
  }
}

// The float arithmetic stays exact over a long catch: the 50th object still lands on a whole step.
TEST(FanOutTest, StaysOnWholeStepsOverALongCatch) {
  float tempx = 0;
  for (int k = 1; k < 50; ++k) {
    tempx = NextFanOffset(tempx, 60);
  }
  // An odd number of steps ends on the negative side: step 1 gives -60, step 49 gives -1500.
  EXPECT_EQ(tempx, 25 * 60.0F * -1);
}

}  // namespace
}  // namespace game::rewards
