/*
 * Chooses the symbol group of a deal, turns a cell's position into the sprite it shows and writes
 * prize amounts with grouped digits. The functions keep no state: the board passes in its last
 * group and its random source, and asks for symbols only after shuffling its cells, so chance
 * decides which cell gets which position.
 */
#include "game/scratch/card_deal.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace game::scratch {
namespace {

constexpr int kBigPrizeSprite = 0;
constexpr int kFirstOrdinarySprite = 1;
constexpr int kOrdinarySpriteEnd = 6;  // one past sprite 5
constexpr int kRepeatPosition = 7;

}  // namespace

int DrawIconGroup(int lastGroup, int groupCount, platform::Random& random) {
  if (groupCount <= 1) {
    return 0;
  }
  int group = 0;
  do {
    group = random.Range(0, groupCount);
  } while (group == lastGroup);
  return group;
}

int SymbolForPosition(int position, platform::Random& random) {
  if (position <= 1) {
    return kBigPrizeSprite;
  }
  if (position < kRepeatPosition) {
    return position - 1;
  }
  if (position == kRepeatPosition) {
    return random.Range(kFirstOrdinarySprite, kOrdinarySpriteEnd);
  }
  return kPrizeCell;
}

std::string FormatNumberText(float value) {
  if (value == 0) {
    return "0";
  }
  if (!std::isfinite(value)) {
    return "";
  }
  // Halves round away from zero, as the "###,###" pattern does.
  const double whole = std::round(static_cast<double>(value));
  if (whole == 0) {
    return "";
  }
  std::array<char, 64> buf{};
  // The largest finite float has 39 digits before the point, so 64 characters hold every value
  // that gets here.
  std::snprintf(buf.data(), buf.size(), "%.0f", std::fabs(whole));
  const std::string_view digits(buf.data());
  std::string text;
  text.reserve(digits.size() + digits.size() / 3 + 1);
  if (whole < 0) {
    text += '-';
  }
  for (size_t k = 0; k < digits.size(); ++k) {
    // The comma depends on how many digits are still to come: for "1000000" it goes in before k =
    // 1 and k = 4, giving "1,000,000".
    if (k > 0 && (digits.size() - k) % 3 == 0) {
      text += ',';
    }
    text += digits[k];
  }
  return text;
}

}  // namespace game::scratch
