/*
 * Checks that a cash text is read as a number once its dollar signs are dropped, wherever they
 * stand, and that a text which is not wholly a finite float gives 0.
 */
#include "game/rewards/cash_reward_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::rewards {
namespace {

TEST(CashAmountTest, ReadsThePanelTextWithoutItsDollarSigns) {
  struct AmountCase {
    const char* text;
    float expected;
  };
  const std::vector<AmountCase> cases = {
      {"$0.45", 0.45F}, {"$0.1", 0.1F}, {"0.30", 0.3F}, {"$$1.5", 1.5F}, {"1$.2$5", 1.25F}, {" $2.00 ", 2}, {"$", 0},
      {"", 0},          {"$abc", 0},    {"$0.45x", 0},  {"$inf", 0},     {"$nan", 0},       {"$1e40", 0},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(ReadCashAmount(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace game::rewards
