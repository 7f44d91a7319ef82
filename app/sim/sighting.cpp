/*
 * Separates the sea's share of a fish's height from the fish's own, so that a remembered height
 * can be moved along with the sea instead of measured again.
 */
#include "app/sim/sighting.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sim {

bool SeaHeight(const platform::GameObject& sea, float& seaY, float& seaScaleY) {
  const platform::Affine& m = sea.LocalToWorld();
  if (m.m[1][0] != 0 || m.m[1][2] != 0) {
    return false;
  }
  seaY = m.m[1][3];
  seaScaleY = m.m[1][1];
  return true;
}

HeightKey FishHeightKey(const platform::GameObject& fish, const platform::RectTransform& rect, float seaScaleY) {
  return {seaScaleY,   fish.localPosition().y,    fish.localScale().y,      rect.pivot.y,
          rect.size.y, fish.localEulerAngles().x, fish.localEulerAngles().z};
}

bool SurelyOutOfReach(const Sighting& last, const HeightKey& now, float seaY, float hookY, double lookAhead) {
  if (!last.valid || !(last.key == now)) {
    return false;
  }
  const float ahead = last.y + (seaY - last.seaY) - hookY;
  // With the hook at 0 and `lookAhead` 600, heights above -4 and up to 604 count as possibly in
  // reach.
  return ahead <= -kRoundingMargin || ahead > lookAhead + kRoundingMargin;
}

}  // namespace sim
