#include "game/scratch/card_prize.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services/random.h"

namespace game::scratch {
namespace {

TEST(CardPrizeTest, KindByPlayCountDrawAndBalances) {
  struct KindCase {
    CardContext context;
    int a;
    PrizeKind expected;
  };
  const std::vector<KindCase> cases = {
      // The first, third and tenth card pay cash whatever was drawn.
      {{0, 40, 0, 3}, 10, PrizeKind::Cash},
      {{2, 40, 0, 3}, 1, PrizeKind::Cash},
      {{9, 40, 1e9F, 3}, 8, PrizeKind::Cash},
      {{1, 40, 0, 3}, 7, PrizeKind::Coins},
      {{1, 40, 0, 3}, 8, PrizeKind::Tokens},
      {{10, 40, 0, 3}, 10, PrizeKind::Tokens},
      // The token cap, and the one token between the table's last row and the cap.
      {{1, 40, 4499999, 3}, 8, PrizeKind::Tokens},
      {{1, 40, 4500000, 3}, 8, PrizeKind::Coins},
      {{1, 40, 4500001, 3}, 8, PrizeKind::Coins},
      // Below stage 6 the token table has no row: such a card pays coins.
      {{1, 5, 0, 3}, 9, PrizeKind::Coins},
      {{1, 6, 0, 3}, 9, PrizeKind::Tokens},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(CardKindFor(c.context, c.a), c.expected)
        << "play count " << c.context.playTimes << ", stage " << c.context.stage << ", tokens " << c.context.daibi
        << ", a " << c.a;
  }
}

TEST(CardPrizeTest, TokenAmountsByStageAndU) {
  struct AmountCase {
    int stage;
    float u;
    float expected;
  };
  const std::vector<AmountCase> cases = {
      {6, 0.5F, 250},
      {10, 1.5F, 750},
      {11, 0.5F, 500},
      {11, 1.5F, 1500},
      {20, 1, 1000},
      {21, 1, 1500},
      {50, 1, 1500},
      {51, 1, 2000},
      {75, 1, 2000},
      {76, 1, 2500},
      {100, 1, 2500},
      {101, 1.5F, 4500},
      {5000, 0.5F, 1500},
      // Rounded up to a whole token, then down to the multiple of 10 below: 500 × 0.517 = 258.5.
      {6, 0.517F, 250},
      {6, 1.47F, 730},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(TokenAmount(c.stage, c.u), c.expected) << "stage " << c.stage << ", u " << c.u;
  }
}

TEST(CardPrizeTest, CoinAmountsByHooksAndU) {
  struct AmountCase {
    int hooks;
    float u;
    float expected;
  };
  const std::vector<AmountCase> cases = {
      // 900 × 1.2 and 900 × 0.8 land a hair above the whole number in floats; the cut to tens
      // brings them back.
      {3, 1.2F, 1080}, {3, 0.8F, 720},  {3, 1, 900},      {51, 1.2F, 18360},
      {1, 0.8F, 240},  {1, 0.99F, 290}, {7, 1.13F, 2370},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(CoinAmount(c.hooks, c.u), c.expected) << c.hooks << " hooks, u " << c.u;
  }
}

TEST(CardPrizeTest, BigPrizeByB) {
  EXPECT_EQ(BigPrizeFor(1), (BigPrize{PrizeKind::Cash, 1000}));
  EXPECT_EQ(BigPrizeFor(2), (BigPrize{PrizeKind::Coins, 1000000}));
  EXPECT_EQ(BigPrizeFor(3), (BigPrize{PrizeKind::Tokens, 500000}));
}

TEST(CardPrizeTest, CashCardsAreTheFirstThirdAndTenth) {
  std::vector<int> dealt;
  std::vector<int> finished;
  for (int n = 0; n <= 30; ++n) {
    if (IsCashCardDeal(n)) {
      dealt.push_back(n);
    }
    if (IsCashCardFinished(n)) {
      finished.push_back(n);
    }
  }
  EXPECT_EQ(dealt, (std::vector<int>{0, 2, 9}));
  EXPECT_EQ(finished, (std::vector<int>{1, 3, 10}));
}

// Over many deals every card pays something within its range, in tens, and tokens come up about
// three times in ten.
TEST(CardPrizeTest, DrawnCardsStayInRangeAndPayInTens) {
  platform::Random random(7);
  const CardContext context{4, 11, 0, 3};
  int tokens = 0;
  const int deals = 5000;
  for (int n = 0; n < deals; ++n) {
    const DealtCard card = DrawCard(context, random);
    const float amount = card.prize.amount;
    EXPECT_EQ(static_cast<int>(amount) % 10, 0) << amount;
    if (card.prize.kind == PrizeKind::Tokens) {
      ++tokens;
      EXPECT_GE(amount, 500);
      EXPECT_LE(amount, 1500);
    } else {
      ASSERT_EQ(card.prize.kind, PrizeKind::Coins);
      EXPECT_GE(amount, 720);
      EXPECT_LE(amount, 1080);
    }
  }
  EXPECT_NEAR(static_cast<double>(tokens) / deals, 0.3, 0.03);
}

TEST(CardPrizeTest, ACashCardCarriesATenthOfADollar) {
  platform::Random random(7);
  for (int n = 0; n < 20; ++n) {
    EXPECT_EQ(DrawCard({9, 200, 0, 10}, random).prize, (CardPrize{PrizeKind::Cash, 0.1F}));
  }
}

}  // namespace
}  // namespace game::scratch
