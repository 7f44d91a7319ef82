#include "game/rewards/offline_earnings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace game::rewards {
namespace {

struct EarningsCase {
  int minutes;
  int fishLevel;
  int64_t plain;
};

// Only full blocks of ten minutes pay: 150 a block at level 1, 50 more per level; the double is
// exactly twice the plain amount.
TEST(OfflineEarningsTest, FullBlocksOfTenMinutesByFishLevel) {
  const std::vector<EarningsCase> cases = {
      {0, 1, 0},    {9, 1, 0},    {10, 1, 150},   {25, 1, 300}, {100, 1, 1500},    {9, 3, 0},
      {10, 3, 250}, {25, 3, 500}, {100, 3, 2500}, {19, 2, 200}, {510, 51, 135150},
  };
  for (const EarningsCase& c : cases) {
    EXPECT_EQ(OfflineEarnings(c.minutes, c.fishLevel), c.plain) << c.minutes << " min at level " << c.fishLevel;
    EXPECT_EQ(DoubledOfflineEarnings(c.minutes, c.fishLevel), 2 * c.plain)
        << c.minutes << " min at level " << c.fishLevel;
  }
}

// Years away at the deepest level: the sum outgrows 32 bits and must still come out whole.
TEST(OfflineEarningsTest, HugeMinuteCountsDoNotOverflow) {
  const int64_t blocks = INT_MAX / 10;
  EXPECT_EQ(OfflineEarnings(INT_MAX, 51), blocks * 2650);
  EXPECT_EQ(DoubledOfflineEarnings(INT_MAX, 51), blocks * 5300);
}

}  // namespace
}  // namespace game::rewards
