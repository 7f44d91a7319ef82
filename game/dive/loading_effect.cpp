#include "game/dive/loading_effect.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {
// There and back counts two runs; this many is far more than anyone waits on a loading mark.
constexpr int kPulseRuns = 99999;
constexpr float kPulseSeconds = 0.5F;
}  // namespace

void LoadingEffect::OnCreate() {
  if (auto* tweens = world().Service<platform::TweenSystem>()) {
    tweens->Scale(gameObject(), {1, 1, 1}, kPulseSeconds).SetLoops(kPulseRuns, platform::LoopType::Yoyo);
  }
}

}  // namespace game
