/*
 * Moves the object to the position paired with the figure's animation, doing the search only in
 * the frame where the animation's name changes.
 */
#include "platform/anim/pose_anchor.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/scene/game_object.h"

namespace platform {

void PoseAnchor::OnFrame() {
  const SkeletonAnimation* figure = skeleton.get();
  if (figure == nullptr || figure->animation == placedFor_) {
    return;
  }
  // Recorded before the search, so an unlisted animation is looked up once and not every frame.
  placedFor_ = figure->animation;
  for (size_t i = 0; i < poses.size() && i < positions.size(); ++i) {
    if (poses[i] == placedFor_) {
      gameObject().SetLocalPosition(positions[i]);
      return;
    }
  }
}

}  // namespace platform
