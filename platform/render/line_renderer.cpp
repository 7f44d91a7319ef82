/*
 * Resizes and reads a line's points, and logs the writes that SetPosition refuses for a bad index.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // Without the clamp, -1 would cast to the largest size_t and resize would throw.
  positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::ReportMissingPoint(int index) const {
  world().log().EngineError("line on '" + gameObject().Path() + "' has " + std::to_string(positionCount()) +
                            " points; point " + std::to_string(index) + " not set");
}

// Unlike SetPosition, a bad index logs nothing here: with 3 points, index 3 gives Vec3{}.
Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

}  // namespace platform
