#pragma once

#include "platform/tween/tween_callback.h"
#include "platform/tween/tween_curves.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class TweenSystem;

// What a tween does after its first run: play again from the start, or play back and forth.
enum class LoopType { Restart = 0, Yoyo = 1 };

// A tween as its creator sees it: a handle plus chainable settings.
//
//   tweens.LocalMoveY(cam, 0, 0.3F).SetEase(Ease::Linear).OnComplete([this] { Descend(); });
//
// Every call through a Tween whose tween has finished or been killed does nothing.
class Tween {
 public:
  Tween() = default;
  Tween(TweenSystem* system, TweenHandle handle) : system_(system), handle_(handle) {}

  Tween& SetEase(Ease ease);
  // Plays `loops` times in all (1 = once, -1 = for ever); a yo-yo plays every second run backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs after every update of the tween, once its value has been applied.
  Tween& OnUpdate(TweenCallback action);
  // Runs once, when the tween finishes; never when it is killed.
  Tween& OnComplete(TweenCallback action);
  // Stops the tween where it is, without its completion action.
  void Kill();

  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] TweenHandle handle() const { return handle_; }

 private:
  TweenSystem* system_ = nullptr;
  TweenHandle handle_;
};

}  // namespace platform
