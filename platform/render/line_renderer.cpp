/*
 * Bounds-checked access to a line's points by signed index.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line; unclamped, the cast would turn it into a huge size.
  positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount()) {
    world().log().EngineError("line on '" + gameObject().Path() + "' has " + std::to_string(positionCount()) +
                              " points; point " + std::to_string(index) + " not set");
    return;
  }
  positions[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index logs nothing and yields a default point.
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

}  // namespace platform
