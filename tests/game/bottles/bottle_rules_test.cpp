/*
 * Pins down how the cash balance sets the countdown to the next bottle and the amount drawn, along
 * with the under-sea heights and the daily reset. Both band tables are checked on two levels:
 * first the band looked up at each boundary and one float above it, then the values drawn from
 * that band. Countdown bands exclude their high end, while amount bands may return either end. The
 * random generators have fixed seeds, so every run draws the same numbers.
 */
#include "game/bottles/bottle_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/services/random.h"

namespace game::bottles {
namespace {

// The next float above `b`: the smallest balance that falls in the band after a boundary.
float JustAbove(float b) {
  return std::nextafter(b, std::numeric_limits<float>::infinity());
}

// A balance of exactly 4 still gets {2, 3}, and the next float up gets {2, 4}. Stepping by a
// single float leaves no gap in which a misplaced boundary could hide.
TEST(CountdownBandTest, EachBoundaryBelongsToTheBandBelowIt) {
  struct Case {
    float balance;
    CountdownBand at;
    CountdownBand above;
  };
  // The rows for 12 and 14 have the same band on both sides: the countdown does not change there,
  // though the amount bands below do.
  const std::vector<Case> cases = {
      {1, {1, 2}, {1, 2}},  {3, {1, 2}, {2, 3}},   {4, {2, 3}, {2, 4}},     {5, {2, 4}, {3, 5}},
      {8, {3, 5}, {4, 6}},  {10, {4, 6}, {5, 7}},  {12, {5, 7}, {5, 7}},    {14, {5, 7}, {5, 7}},
      {16, {5, 7}, {6, 9}}, {18, {6, 9}, {8, 16}}, {19, {8, 16}, {15, 26}}, {19.5F, {15, 26}, {99999999, 100000000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountdownBandFor(c.balance), c.at) << "balance " << c.balance;
    EXPECT_EQ(CountdownBandFor(JustAbove(c.balance)), c.above) << "just above " << c.balance;
  }
  EXPECT_EQ(CountdownBandFor(0), (CountdownBand{1, 2}));
  // A negative balance falls into the lowest band, the same as zero.
  EXPECT_EQ(CountdownBandFor(-5), (CountdownBand{1, 2}));
  EXPECT_EQ(CountdownBandFor(19.51F), (CountdownBand{kNoMoreBottles, kNoMoreBottles + 1}));
}

// Each drawn band yields every integer from its low end to one below its high end, and only those;
// a fixed band never touches the random numbers.
TEST(CountdownBandTest, DrawsCoverEachBandWithBothListedEnds) {
  struct Case {
    float balance;
    std::set<int> countdowns;
  };
  const std::vector<Case> cases = {
      {0, {1}},
      {3.5F, {2}},
      {4.5F, {2, 3}},
      {6, {3, 4}},
      {9, {4, 5}},
      {13, {5, 6}},
      {17, {6, 7, 8}},
      {18.5F, {8, 9, 10, 11, 12, 13, 14, 15}},
      {19.5F, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {25, {kNoMoreBottles}},
  };
  platform::Random random(11);
  for (const Case& c : cases) {
    std::set<int> seen;
    // The widest band has 11 values, so 1000 draws leave practically no chance of missing one. The
    // set comparison then catches a missing value as well as one out of range.
    for (int n = 0; n < 1000; ++n) {
      seen.insert(DrawCountdown(c.balance, random));
    }
    EXPECT_EQ(seen, c.countdowns) << "balance " << c.balance;
  }

  // Both generators start from the same seed. Had any of the three fixed-band draws consumed a
  // number, `used` would be a step ahead and the final Range values would almost surely differ.
  platform::Random used(5);
  platform::Random untouched(5);
  EXPECT_EQ(DrawCountdown(2, used), 1);
  EXPECT_EQ(DrawCountdown(3.5F, used), 2);
  EXPECT_EQ(DrawCountdown(30, used), kNoMoreBottles);
  EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(AmountBandTest, EachBoundaryBelongsToTheBandBelowIt) {
  struct Case {
    float balance;
    AmountBand at;
    AmountBand above;
  };
  // Equal ends mean a fixed amount. The row for 18 has the same band on both sides, since only the
  // countdown changes at that balance.
  const std::vector<Case> cases = {
      {1, {1.02F, 1.02F}, {0.4F, 0.5F}},    {3, {0.4F, 0.5F}, {0.3F, 0.4F}},
      {4, {0.3F, 0.4F}, {0.1F, 0.15F}},     {5, {0.1F, 0.15F}, {0.05F, 0.1F}},
      {8, {0.05F, 0.1F}, {0.05F, 0.08F}},   {10, {0.05F, 0.08F}, {0.03F, 0.06F}},
      {12, {0.03F, 0.06F}, {0.03F, 0.05F}}, {14, {0.03F, 0.05F}, {0.03F, 0.04F}},
      {16, {0.03F, 0.04F}, {0.02F, 0.03F}}, {18, {0.02F, 0.03F}, {0.02F, 0.03F}},
      {19, {0.02F, 0.03F}, {0.01F, 0.01F}}, {19.5F, {0.01F, 0.01F}, {0.000001F, 0.000001F}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmountBandFor(c.balance), c.at) << "balance " << c.balance;
    EXPECT_EQ(AmountBandFor(JustAbove(c.balance)), c.above) << "just above " << c.balance;
  }
  EXPECT_EQ(AmountBandFor(0), (AmountBand{1.02F, 1.02F}));
  EXPECT_EQ(AmountBandFor(1.01F), (AmountBand{0.4F, 0.5F}));
}

TEST(AmountBandTest, DrawsStayInsideTheBandAndFixedAmountsAreExact) {
  platform::Random random(3);
  // Only bands with some width are listed, because the spread check below cannot hold when lo
  // equals hi; the fixed amounts are compared after the loop.
  for (const float balance : {1.01F, 3.5F, 4.5F, 7.0F, 9.0F, 11.0F, 13.0F, 15.0F, 17.0F}) {
    const AmountBand band = AmountBandFor(balance);
    // Each extreme starts at the opposite end of the band, so draws stuck at one end leave one of
    // the two spread checks failing.
    float lowest = band.hi;
    float highest = band.lo;
    for (int n = 0; n < 2000; ++n) {
      const float amount = DrawAmount(balance, random);
      ASSERT_GE(amount, band.lo) << "balance " << balance;
      ASSERT_LE(amount, band.hi) << "balance " << balance;
      lowest = std::min(lowest, amount);
      highest = std::max(highest, amount);
    }
    // Spread over the band, not stuck at one end.
    EXPECT_LT(lowest, band.lo + (band.hi - band.lo) * 0.05F) << "balance " << balance;
    // For the 0.4 to 0.5 band the lowest draw must fall under about 0.405 and the highest must
    // pass about 0.495.
    EXPECT_GT(highest, band.hi - (band.hi - band.lo) * 0.05F) << "balance " << balance;
  }
  EXPECT_EQ(DrawAmount(0, random), 1.02F);
  EXPECT_EQ(DrawAmount(19.2F, random), 0.01F);
  EXPECT_EQ(DrawAmount(1000, random), 0.000001F);
}

TEST(UnderSeaDepthTest, BottleAndCollectablesLieAboveTheRowOfTheLinesEnd) {
  struct Case {
    int lineDistance;
    int bottleY;
    int collectableY;
  };
  // Distance counts in whole tens, so 15 gives the same row as 10. Each further ten lowers both
  // heights by 1920: at 510 the bottle is 50 rows below the first, -3340 - 50 * 1920 = -99340.
  // Collectables stay 300 above the bottle.
  const std::vector<Case> cases = {
      {10, -3340, -3040}, {15, -3340, -3040}, {20, -5260, -4960}, {30, -7180, -6880}, {510, -99340, -99040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnderSeaBottleY(c.lineDistance), c.bottleY) << c.lineDistance << " m";
    EXPECT_EQ(UnderSeaCollectableY(c.lineDistance), c.collectableY) << c.lineDistance << " m";
  }
}

// The comparison has to be "greater than", not "different from": 2548 after 2550 differs but is no
// new day.
TEST(DailyResetTest, OnlyADayNumberPastTheRecordedOneIsANewDay) {
  struct Case {
    int today;
    int recordDay;
    bool newDay;
  };
  const std::vector<Case> cases = {
      {2550, 0, true},      // never opened a bottle
      {2550, 2549, true},   // the next day
      {2560, 2549, true},   // a clock moved forward
      {2550, 2550, false},  // the same day
      {2548, 2550, false},  // a clock moved back holds the reset until it passes the day again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNewDay(c.today, c.recordDay), c.newDay) << c.today << " after " << c.recordDay;
  }
}

}  // namespace
}  // namespace game::bottles
