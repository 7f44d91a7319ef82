/*
 * Each frame drops the expired points from the front of the trail, then adds the object's position
 * if it moved far enough.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void TrailRenderer::OnFrame() {
  const double now = world().time();
  // With time 0.5 at now 2, a point stamped 1.5 goes and one stamped 1.6 stays.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return p.time + static_cast<double>(time) > now; });
  points_.erase(points_.begin(), expired);
  const Vec3 here = gameObject().position();
  if (!points_.empty()) {
    const Vec3 d = here - points_.back().position;
    if (d.x * d.x + d.y * d.y + d.z * d.z < minVertexDistance * minVertexDistance) {
      return;
    }
  }
  points_.push_back({here, now, ++added_});
}

}  // namespace platform
