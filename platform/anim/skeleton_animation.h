#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {

// A skeletal figure in the user interface. The game only picks the animation of track 0 by name;
// the renderer shows the pose that goes with it.
class SkeletonAnimation : public Component {
 public:
  void SetAnimation(int track, const std::string& name, bool loop) {
    if (track == 0) {
      animation = name;
      looping = loop;
      startedAt = world().time();
    }
  }

  std::string animation;
  bool looping = false;
  double startedAt = 0;
  // Sprite per pose: "<spritePrefix><animation>", e.g. fisherman_ + stand.
  std::string spritePrefix;
};

}  // namespace platform
