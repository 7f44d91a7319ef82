#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// A ribbon that follows its object: every frame in which the object is live and has moved, its world
// position is added, and points older than `time` seconds fall off the tail. The window draws the
// points as a strip of `width`. Clear forgets them, so the next stroke does not join the last one.
class TrailRenderer : public Component {
 public:
  struct Point {
    Vec3 position;
    double time;
    // Counts the points this trail has ever added, from 1; Clear does not restart it, so a painter
    // knows every point it has not seen yet by a larger number.
    uint64_t serial;
  };

  float time = 0.5F;
  float width = 20;
  Color color;
  // A new point is added only once the object has moved this far from the last one.
  float minVertexDistance = 1;

  void Clear() { points_.clear(); }
  [[nodiscard]] const std::vector<Point>& points() const { return points_; }
  [[nodiscard]] int pointCount() const { return static_cast<int>(points_.size()); }

  void OnFrame() override;

 private:
  std::vector<Point> points_;
  uint64_t added_ = 0;
};

}  // namespace platform
