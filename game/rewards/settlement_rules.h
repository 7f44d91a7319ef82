#pragma once

#include <optional>

namespace platform {
class Random;
}

namespace game::rewards {

// From this token balance on, a starfish pays nothing: the panel shows a prize of 0.
inline constexpr float kTokenPrizeCap = 4500000;
// The settlement's extra prizes (ticket or tokens) start after this many dives.
inline constexpr int kLastPlainStage = 5;
// A caught ticket adds a scratch ticket only while the player holds this many or fewer.
inline constexpr int kMaxTicketsBeforeCatch = 49;

// The half-open range a token prize is drawn from.
struct PrizeRange {
  int lo;
  int hi;
  friend bool operator==(const PrizeRange&, const PrizeRange&) = default;
};

// The band of the token prize for a dive count and token balance; nothing once the balance has
// reached the cap. The panel asks only from stage 6 on; earlier stages fall in the first band.
std::optional<PrizeRange> TokenPrizeRange(int stage, float daibi);

// The token prize: a draw from the band, cut down to a multiple of 100 so that every multiple in
// the band is equally likely; 0 at the cap.
int DrawTokenPrize(int stage, float daibi, platform::Random& random);

// The sideways offset of the next caught object in the end-of-dive fan-out. From 0 with a step of
// 60 the offsets run 0, -60, 60, -120, 120, ...: a negative offset mirrors to the right, a
// positive one jumps one step further out on the left. A step of 0 keeps the whole catch centred.
float NextFanOffset(float tempx, int fudu);

}  // namespace game::rewards
