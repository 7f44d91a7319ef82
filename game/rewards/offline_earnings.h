#pragma once

#include <cstdint>

namespace game::rewards {

// Offline minutes are paid in whole blocks of ten; the minutes short of a block earn nothing.
inline constexpr int kOfflineBlockMinutes = 10;

// The coins offline minutes have earned at a fish level: each full 10 minutes pay 150 at level 1
// and 50 more per level. Counted in 64 bits so that no profile's minutes can overflow the sum.
constexpr int64_t OfflineEarnings(int minutes, int fishLevel) {
  return static_cast<int64_t>(minutes / kOfflineBlockMinutes) * (static_cast<int64_t>(fishLevel) * 50 + 100);
}

// The same after a rewarded video: exactly twice as much.
constexpr int64_t DoubledOfflineEarnings(int minutes, int fishLevel) {
  return (static_cast<int64_t>(fishLevel) * 100 + 200) * static_cast<int64_t>(minutes / kOfflineBlockMinutes);
}

}  // namespace game::rewards
