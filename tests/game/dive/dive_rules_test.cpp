#include "game/dive/dive_rules.h"

#include <gtest/gtest.h>

namespace game::dive {
namespace {

TEST(DiveRules, DepthIsOneScreenPerTenMetresOfWholeRowsPlusOne) {
  struct Case {
    int line;
    int depth;
  };
  for (const Case c : {Case{30, 7680}, Case{39, 7680}, Case{40, 9600}, Case{510, 99840}, Case{0, 1920}}) {
    EXPECT_EQ(DiveDepth(c.line), c.depth) << c.line << " m";
  }
}

TEST(DiveRules, RowsAndTheKindsEachRowDraws) {
  EXPECT_EQ(RowCount(9), 0);
  EXPECT_EQ(RowCount(30), 3);
  EXPECT_EQ(RowCount(45), 4);
  EXPECT_EQ(RowCount(510), 51);

  struct Case {
    int row;
    int lo;
    int hi;  // exclusive
  };
  // Row 0 holds kind 1 only, rows 1-3 start at kind 1, later rows hold four kinds row-2 .. row+1.
  for (const Case c :
       {Case{0, 1, 2}, Case{1, 1, 3}, Case{2, 1, 4}, Case{3, 1, 5}, Case{4, 2, 6}, Case{5, 3, 7}, Case{50, 48, 52}}) {
    const KindRange k = RowKinds(c.row);
    EXPECT_EQ(k.lo, c.lo) << "row " << c.row;
    EXPECT_EQ(k.hi, c.hi) << "row " << c.row;
  }
  // The deepest row of the longest line reaches kind 51 and no further: the last template there is.
  EXPECT_EQ(RowKinds(RowCount(510) - 1).hi - 1, 51);
}

TEST(DiveRules, RowBandsStackDownFromTheFirstRow) {
  EXPECT_EQ(RowTop(0), -2920);
  EXPECT_EQ(RowTop(1), -4840);
  // The fifth band of a row ends where the next row starts.
  EXPECT_EQ(RowTop(0) - kFishPerRow * kBandHeight, RowTop(1));
}

TEST(DiveRules, PricesGrowByFiftyPerKind) {
  struct Case {
    int kind;
    int price;
  };
  for (const Case c : {Case{0, 50}, Case{1, 100}, Case{2, 150}, Case{3, 200}, Case{51, 2600}}) {
    EXPECT_EQ(FishPrice(c.kind), c.price) << "kind " << c.kind;
  }
}

TEST(DiveRules, FanAlternatesSidesInFifteenDegreeSteps) {
  const float expected[] = {-90, -90, -75, -105, -60, -120, -45, -135};
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(FanAngle(k), expected[k]) << "entry " << k;
  }
  EXPECT_FLOAT_EQ(FanAngle(48), -90 + 15 * 24);
  EXPECT_FLOAT_EQ(FanAngle(49), -90 - 15 * 24);
  // Past the 50-entry table the pattern simply carries on.
  EXPECT_FLOAT_EQ(FanAngle(50), -90 + 15 * 25);
  EXPECT_FLOAT_EQ(FanAngle(52), -90 + 15 * 26);
}

}  // namespace
}  // namespace game::dive
