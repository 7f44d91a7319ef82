#pragma once

#include "platform/core/math.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace sim {

// What fixes a fish's height on screen apart from the sea's own: the sea layer's vertical scale and
// the fish's own height, size, pivot and tilt. While none of these changes, the fish moves up and
// down exactly with the sea, whatever it does sideways.
struct HeightKey {
  float seaScaleY = 0;
  float localY = 0;
  float scaleY = 0;
  float pivotY = 0;
  float sizeY = 0;
  float tiltX = 0;
  float tiltZ = 0;

  friend bool operator==(const HeightKey&, const HeightKey&) = default;
};

// The height a fish was last seen at, with the sea's height then: what a player remembers of a fish
// far out of reach, so that it need not look at it again until the sea has brought it near.
struct Sighting {
  bool valid = false;
  HeightKey key;
  float y = 0;     // the fish's middle, canvas units
  float seaY = 0;  // the sea layer's height when it was seen

  friend bool operator==(const Sighting&, const Sighting&) = default;
};

// Canvas units. A fish carried by the sea lands within a few rounding steps of its remembered height
// moved by the sea's own move (hundredths of a unit in the deepest sea); this covers that many times.
constexpr float kRoundingMargin = 4;

// The sea layer's part in its fishes' heights, or false when the layer is turned so that a fish's
// sideways swimming moves it up or down too (then every fish is looked at afresh).
bool SeaHeight(const platform::GameObject& sea, float& seaY, float& seaScaleY);

// The fish's own part in its height.
HeightKey FishHeightKey(const platform::GameObject& fish, const platform::RectTransform& rect, float seaScaleY);

// Whether the fish seen in `last` is still surely out of the reach a player steers for: more than a
// rounding margin below the hook or beyond `lookAhead` above it, now that the sea stands at `seaY`.
// False whenever the fish may be in reach or may have moved other than with the sea.
bool SurelyOutOfReach(const Sighting& last, const HeightKey& now, float seaY, float hookY, double lookAhead);

}  // namespace sim
