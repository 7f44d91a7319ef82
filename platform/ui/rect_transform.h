#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// The rectangle of a user-interface object on the 1080 x 1920 reference canvas: its size and the
// pivot that its position names (0,0 bottom-left, 0.5,0.5 the centre).
class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5F, 0.5F};

  // The world-space corners' bounding box: bottom-left and top-right.
  void WorldBounds(Vec2& min, Vec2& max) const;
  // The same, and where the object's origin is in the world (the x and y of its position): found on
  // the way, without building the object's world matrix, for a pop-up that places itself by its
  // rectangle every frame.
  void WorldBounds(Vec2& min, Vec2& max, Vec2& origin) const;
  [[nodiscard]] bool ContainsWorldPoint(Vec2 p) const;
};

}  // namespace platform
