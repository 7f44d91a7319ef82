#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// A polyline through exactly the points it holds, drawn by the window. Points are in world units
// (the canvas plane), or local to the object when `useWorldSpace` is off.
class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;
  float width = 4;
  Color color;
  bool useWorldSpace = true;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  // Keeps the first points, adding points at the origin when it grows.
  void SetPositionCount(int count);
  // Point `index` must exist; a write past the end is dropped with a log line.
  void SetPosition(int index, Vec3 point);
  [[nodiscard]] Vec3 GetPosition(int index) const;
};

}  // namespace platform
