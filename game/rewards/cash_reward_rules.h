#pragma once

#include <string_view>

namespace game::rewards {

// The amount on the cash-reward panel: its text without any "$", read as a number. A text that is
// not a finite number pays 0.
float ReadCashAmount(std::string_view text);

// True while the player still has free claims: the claim pays at once, without a video.
[[nodiscard]] constexpr bool HasFreeClaim(int getpingziTimes) {
  return getpingziTimes > 0;
}

}  // namespace game::rewards
