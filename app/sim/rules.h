#pragma once

#include <optional>
#include <span>

#include "app/sim/policy.h"

namespace sim {

// A fish as the player sees it on screen: where it is (canvas units, y up), what its look says it
// is worth, and which way it swims.
struct SeenFish {
  float x = 0;
  float y = 0;
  int price = 0;
  bool swimmingLeft = true;
  bool swims = true;  // the sunk drift bottle lies still

  friend bool operator==(const SeenFish&, const SeenFish&) = default;
};

// What the sunk drift bottle is worth to a player who opened it: more than any fish, so it is
// steered for whenever it is in sight.
constexpr int kBottleWorth = 1'000'000;

// Whether the fish is coming towards the hook: above it, at most `lookAhead` away.
inline bool InReach(float hookY, const SeenFish& fish, double lookAhead) {
  const float ahead = fish.y - hookY;
  return !(ahead <= 0 || ahead > lookAhead);
}

// Whether `fish` is rather steered for than `than`, both in reach: it is worth more, or as much and
// nearer.
inline bool Preferred(float hookY, const SeenFish& fish, const SeenFish& than) {
  return fish.price > than.price || (fish.price == than.price && fish.y - hookY < than.y - hookY);
}

// The fish to steer for: of those in reach, the one worth most, the nearest of equals, the first of
// those. None when nothing is in reach.
std::optional<size_t> ChooseTarget(float hookY, std::span<const SeenFish> fish, double lookAhead);

// Where the finger should be so the hook meets `fish`: the fish swims one unit a frame (a still
// target not at all) while the sea rises `riseSpeed` units a frame towards the hook. Clamped to the
// hook's reach.
float MeetingX(const SeenFish& fish, float hookY, float riseSpeed);

enum class Upgrade { None, Line, Hooks };

// What the main screen offers: each upgrade's price when the shop shows one (none at the top
// level), and whether the coins cover it.
struct ShopOffer {
  std::optional<double> lineCost;
  std::optional<double> hookCost;
  double coins = 0;
  int lineMetres = 30;
  int hooks = 3;
};

// The upgrade the player buys now, if any.
Upgrade ChooseUpgrade(const Policy& policy, const ShopOffer& offer);

}  // namespace sim
