/*
 * Decides what a card pays and which big prize the board advertises with it. DrawCard makes two
 * whole-number draws, picks the kind from the play count, stage and token balance, and only then
 * draws the factor for a coin or token amount. The other functions depend on their arguments
 * alone, so the same draws give the same prize.
 */
#include "game/scratch/card_prize.h"

#include <cmath>

#include "platform/services/random.h"

namespace game::scratch {
namespace {

// The range of u for each kind of amount.
constexpr float kTokenUMin = 0.5F;
constexpr float kTokenUMax = 1.5F;
constexpr float kCoinUMin = 0.8F;
constexpr float kCoinUMax = 1.2F;
constexpr float kCoinsPerHook = 300;
// A draw of a at or above this makes a token card.
constexpr int kTokenDraw = 8;

// Rounded up to a whole number, then cut down to the multiple of 10 below it.
float WholeTensBelow(float raw) {
  // For example, 456.2 is raised to 457 and cut to 450, while 450 stays 450.
  const auto whole = static_cast<long long>(std::ceil(raw));
  return static_cast<float>(whole - whole % 10);
}

}  // namespace

std::string_view PrizeTypeName(PrizeKind kind) {
  switch (kind) {
    case PrizeKind::Coins:
      return "jinbi";
    case PrizeKind::Tokens:
      return "daibi";
    case PrizeKind::Cash:
      return "xianjin";
  }
  return "";
}

BigPrize BigPrizeFor(int b) {
  switch (b) {
    case 1:
      return {PrizeKind::Cash, 1000};
    case 2:
      return {PrizeKind::Coins, 1000000};
    default:
      return {PrizeKind::Tokens, 500000};
  }
}

bool IsCashCardDeal(int playTimes) {
  return playTimes == 0 || playTimes == 2 || playTimes == 9;
}

bool IsCashCardFinished(int playTimes) {
  // The play count has already been raised for the finished card, so 1, 3 and 10 stand for the
  // deals made at 0, 2 and 9.
  return IsCashCardDeal(playTimes - 1);
}

PrizeKind CardKindFor(const CardContext& context, int a) {
  if (IsCashCardDeal(context.playTimes)) {
    return PrizeKind::Cash;
  }
  // Draws 8, 9 and 10 pass, three in ten. Both balance limits must hold, so in effect the lower
  // one, kTokenRowCap, decides.
  const bool tokenDraw = a >= kTokenDraw && context.daibi <= kTokenCardCap;
  const bool tokenRow = context.stage >= kFirstTokenStage && context.daibi <= kTokenRowCap;
  return tokenDraw && tokenRow ? PrizeKind::Tokens : PrizeKind::Coins;
}

int TokenBase(int stage) {
  if (stage < kFirstTokenStage) {
    return 0;
  }
  if (stage <= 10) {
    return 500;
  }
  if (stage <= 20) {
    return 1000;
  }
  if (stage <= 50) {
    return 1500;
  }
  if (stage <= 75) {
    return 2000;
  }
  if (stage <= 100) {
    return 2500;
  }
  return 3000;
}

float TokenAmount(int stage, float u) {
  return WholeTensBelow(static_cast<float>(TokenBase(stage)) * u);
}

float CoinAmount(int hookNumber, float u) {
  return WholeTensBelow(static_cast<float>(hookNumber) * kCoinsPerHook * u);
}

DealtCard DrawCard(const CardContext& context, platform::Random& random) {
  // The upper bound of a whole-number Range is excluded: a is 1 to 10 and b is 1 to 3.
  const int a = random.Range(1, 11);
  const int b = random.Range(1, 4);
  // The card starts as a cash card, which is why the Cash case below has nothing to set.
  DealtCard card{{PrizeKind::Cash, kCashCardPrize}, BigPrizeFor(b)};
  switch (CardKindFor(context, a)) {
    case PrizeKind::Cash:
      break;
    case PrizeKind::Tokens:
      card.prize = {PrizeKind::Tokens, TokenAmount(context.stage, random.Range(kTokenUMin, kTokenUMax))};
      break;
    case PrizeKind::Coins:
      card.prize = {PrizeKind::Coins, CoinAmount(context.hookNumber, random.Range(kCoinUMin, kCoinUMax))};
      break;
  }
  return card;
}

}  // namespace game::scratch
