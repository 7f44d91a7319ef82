#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// The colour behind everything the scene draws. It follows how far its object has risen (its local
// y, 0 at rest): `surfaceColor` at rest, `deepColor` from `fullDepth` units up, blended between, so
// a view that climbs as it goes deeper darkens where the scene's own pictures leave gaps. The window
// clears the picture with the scene's single live backdrop, or with black when there is none.
class Backdrop : public Component {
 public:
  Color surfaceColor{0, 0, 0, 1};
  Color deepColor{0, 0, 0, 1};
  float fullDepth = 1920;

  // The colour at a depth in canvas units (positive the way the object rises).
  [[nodiscard]] Color ColorAt(float depth) const;
  // The colour for where the object is now.
  [[nodiscard]] Color Current() const;
};

}  // namespace platform
