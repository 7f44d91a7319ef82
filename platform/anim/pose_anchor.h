#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {

class SkeletonAnimation;

// A point of a skeletal figure that moves with its pose, such as the tip of a rod: its object takes
// the local position listed for the figure's current animation, and keeps its place for an
// animation that is not listed. `poses` and `positions` go in pairs.
class PoseAnchor : public Component {
 public:
  void OnFrame() override;

  Ref<SkeletonAnimation> skeleton;
  std::vector<std::string> poses;
  std::vector<Vec3> positions;

 private:
  // The animation last placed for, so a steady pose costs one comparison a frame.
  std::string placedFor_;
};

}  // namespace platform
