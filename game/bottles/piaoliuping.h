#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class GameObject;
}

namespace game {

// The drift bottle floating on the sea beside the boat. It bobs up and down on the waves until it
// is tapped; then it jumps, spins and sinks out of sight (`Dianle`), to wait under the sea for the
// next dive. Its children "bolang_img" (the waves around it) and "tips" (its hint) are found by
// name.
class Piaoliuping : public platform::Component {
 public:
  // How far the bottle dips below its rest position, and how much of the bobbing phase one frame
  // moves: 50 units down and back up every 100 frames.
  static constexpr float kBobDepth = 50;
  static constexpr float kBobStep = 0.02F;
  // The jump: up by this much and back, then down by as much below the rest position.
  static constexpr float kJumpHeight = 200;
  static constexpr float kJumpSeconds = 0.4F;
  static constexpr float kSinkSeconds = 0.2F;
  // Degrees about z added on every update of either tween.
  static constexpr float kSpinStep = -30;
  // The splash played when the bottle has sunk.
  static constexpr int kSinkSound = 14;

  // Back at rest, waves and hint shown.
  void OnEnable() override;
  // Bobbing, once a frame while not tapped.
  void OnFrame() override;

  // The tap: stops the bobbing, hides the contents, waves and hint, and plays the jump and the
  // sink. The bottle's button runs it.
  void Dianle();

  platform::Vec3 startpos;  // rest position (local)
  platform::Vec3 startrot;  // rest rotation (local Euler degrees)
  // The bobbing phase. It only ever grows, by a step that never lands on exactly 1.0, so the
  // wrap-around below never fires and the triangle wave runs on without a jump.
  float speed = 0;
  bool dian = false;                        // tapped, or no bottles left today: the bottle keeps still
  platform::Ref<platform::GameObject> nei;  // the contents picture inside the bottle

 private:
  void ShowDecorations(bool visible) const;
  void Spin();
  void Sink();
  void Sunk();
};

}  // namespace game
