/*
 * Blends a backdrop's colour from its object's local height.
 */
#include "platform/render/backdrop.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace platform {

Color Backdrop::ColorAt(float depth) const {
  // The floor of 1 keeps the divisor positive; with fullDepth 1920, a depth of 480 gives t = 0.25.
  const float t = std::clamp(depth / std::max(fullDepth, 1.0F), 0.0F, 1.0F);
  return {surfaceColor.r + (deepColor.r - surfaceColor.r) * t, surfaceColor.g + (deepColor.g - surfaceColor.g) * t,
          surfaceColor.b + (deepColor.b - surfaceColor.b) * t, surfaceColor.a + (deepColor.a - surfaceColor.a) * t};
}

Color Backdrop::Current() const {
  return ColorAt(gameObject().localPosition().y);
}

}  // namespace platform
