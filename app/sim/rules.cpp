/*
 * Makes a simulated player's steering and buying decisions from the arguments alone, keeping no
 * state between calls: which visible fish to chase, where to meet it, and which upgrade the coins
 * and policy allow.
 */
#include "app/sim/rules.h"

#include <algorithm>

namespace sim {

namespace {
constexpr float kReach = 540;  // the hook stays within half a canvas width of the centre
}

std::optional<size_t> ChooseTarget(float hookY, std::span<const SeenFish> fish, double lookAhead) {
  std::optional<size_t> best;
  for (size_t i = 0; i < fish.size(); ++i) {
    if (!InReach(hookY, fish[i], lookAhead)) {
      continue;
    }
    if (!best || Preferred(hookY, fish[i], fish[*best])) {
      best = i;
    }
  }
  return best;
}

float MeetingX(const SeenFish& fish, float hookY, float riseSpeed) {
  // At 300 units above the hook and a rise of 10, a fish has 30 frames to swim, so one at x 100
  // heading left is met at 70.
  const float frames = riseSpeed > 0 && fish.swims ? (fish.y - hookY) / riseSpeed : 0;
  const float x = fish.x + (fish.swimmingLeft ? -frames : frames);
  return std::clamp(x, -kReach, kReach);
}

Upgrade ChooseUpgrade(const Policy& policy, const ShopOffer& offer) {
  const bool lineAffordable = offer.lineCost && *offer.lineCost <= offer.coins;
  const bool hooksAffordable = offer.hookCost && *offer.hookCost <= offer.coins;
  switch (policy.buy) {
    case BuyRule::Never:
      return Upgrade::None;
    case BuyRule::Cheapest:
      // Equal prices go to the line; affordability is tested first because an absent price must
      // not be dereferenced.
      if (lineAffordable && (!hooksAffordable || *offer.lineCost <= *offer.hookCost)) {
        return Upgrade::Line;
      }
      return hooksAffordable ? Upgrade::Hooks : Upgrade::None;
    case BuyRule::Ratio: {
      // The side behind the ratio is saved for; once one table is at its end, the other is bought.
      const double rows = offer.lineMetres / 10.0;
      // With linePerHook 1, 30 m is 3 rows: 3 hooks want hooks next, 4 want line.
      const bool lineBehind = rows < policy.linePerHook * offer.hooks;
      Upgrade want = lineBehind ? Upgrade::Line : Upgrade::Hooks;
      if (want == Upgrade::Line && !offer.lineCost) {
        want = Upgrade::Hooks;
      } else if (want == Upgrade::Hooks && !offer.hookCost) {
        want = Upgrade::Line;
      }
      // An unaffordable choice returns None even if the coins cover the other upgrade; that is the
      // saving.
      if (want == Upgrade::Line) {
        return lineAffordable ? Upgrade::Line : Upgrade::None;
      }
      return hooksAffordable ? Upgrade::Hooks : Upgrade::None;
    }
  }
  return Upgrade::None;
}

}  // namespace sim
