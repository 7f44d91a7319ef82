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
  // Point `index` must exist; a write past the end is dropped with a log line. Inline: the fishing
  // line moves both its ends every frame of a dive.
  void SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) {
      ReportMissingPoint(index);
      return;
    }
    positions[static_cast<size_t>(index)] = point;
  }
  [[nodiscard]] Vec3 GetPosition(int index) const;

 private:
  void ReportMissingPoint(int index) const;
};

}  // namespace platform
