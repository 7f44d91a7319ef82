#pragma once

#include <string_view>

namespace platform {
class Random;
}

namespace game::scratch {

// What a card pays out in. The names are the game manager's `type` texts.
enum class PrizeKind { Coins, Tokens, Cash };

// The `type` text of a prize kind: "jinbi", "daibi" or "xianjin".
std::string_view PrizeTypeName(PrizeKind kind);

// The prize a card carries, fixed when it is dealt.
struct CardPrize {
  PrizeKind kind;
  float amount;
  friend bool operator==(const CardPrize&, const CardPrize&) = default;
};

// The big prize the board advertises; shown, never paid.
struct BigPrize {
  PrizeKind kind;
  int amount;
  friend bool operator==(const BigPrize&, const BigPrize&) = default;
};

// What the prize of the next card depends on.
struct CardContext {
  int playTimes;  // cards finished so far
  int stage;      // dives begun
  float daibi;    // token balance
  int hookNumber;
};

// The cash prize of the cards dealt at play counts 0, 2 and 9.
inline constexpr float kCashCardPrize = 0.1F;
// Token cards stop once the balance passes this.
inline constexpr float kTokenCardCap = 4500000;
// The token table's rows end one token below the cap.
inline constexpr float kTokenRowCap = 4499999;
// Token prizes start at this stage; the board opens only from here on.
inline constexpr int kFirstTokenStage = 6;

// The big prize for the draw b in 1 to 3: cash 1000, coins 1,000,000, tokens 500,000.
BigPrize BigPrizeFor(int b);

// True when the card dealt at this play count is a cash card (the first, third and tenth card).
[[nodiscard]] bool IsCashCardDeal(int playTimes);
// True when a card that has just raised the play count to this value was a cash card.
[[nodiscard]] bool IsCashCardFinished(int playTimes);

// The kind of the next card for the draw a in 1 to 10. A token card needs a of 8 or more and a
// token balance within the table. Where the table has no row (below stage 6, or a balance between
// 4,499,999 and 4,500,000) the card pays coins, so that every card pays something.
PrizeKind CardKindFor(const CardContext& context, int a);

// The base of a token prize for the stage: 500 at stages 6 to 10 up to 3000 from stage 101.
// 0 below stage 6, where the table has no row.
[[nodiscard]] int TokenBase(int stage);

// The token prize for the draw u in [0.5, 1.5]: base × u rounded up, then down to a multiple of 10.
float TokenAmount(int stage, float u);
// The coin prize for the draw u in [0.8, 1.2]: hooks × 300 × u rounded up, then down to a
// multiple of 10.
float CoinAmount(int hookNumber, float u);

// The draws of one card: a and b for every card, u only for a coin or token amount.
struct DealtCard {
  CardPrize prize;
  BigPrize bigPrize;
};
DealtCard DrawCard(const CardContext& context, platform::Random& random);

}  // namespace game::scratch
