/*
 * Plays a staged entrance each time the component is enabled, and keeps two backgrounds turning in
 * opposite directions while it gets frames. OnEnable starts a routine that flattens the three
 * parts and then grows them with overlapping tweens, the first of which sets off the stars when it
 * ends. Missing objects are passed over one by one, so the remaining parts still animate.
 */
#include "game/onboarding/first_time_controller.h"

#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {

// Degrees per frame, not per second.
constexpr float kTurnPerFrame = 0.2F;
constexpr float kGrowSeconds = 0.5F;
constexpr platform::Vec3 kCollapsed{0, 0, 1};

void Turn(const platform::Ref<platform::GameObject>& bg, float degrees) {
  if (platform::GameObject* o = bg.get()) {
    // The current angle is read back and increased, so the turn continues from wherever the object
    // stands. At 60 frames per second, 0.2 degrees a frame makes a full turn in 30 s.
    platform::Vec3 euler = o->localEulerAngles();
    euler.z += degrees;
    o->SetLocalEulerAngles(euler);
  }
}

void Shrink(const platform::Ref<platform::GameObject>& part) {
  if (platform::GameObject* o = part.get()) {
    o->SetLocalScale(kCollapsed);
  }
}

// Grows `part` to full size; returns the tween (inert when there is nothing to grow).
platform::Tween Grow(platform::World& world, const platform::Ref<platform::GameObject>& part) {
  platform::GameObject* o = part.get();
  auto* tweens = world.Service<platform::TweenSystem>();
  if (o == nullptr || tweens == nullptr) {
    return {};
  }
  return tweens->Scale(*o, 1, kGrowSeconds);
}

}  // namespace

void FirstTimeController::OnEnable() {
  world().StartRoutine(*this, doElementScaleEffect());
}

void FirstTimeController::OnFrame() {
  Turn(leftBg, kTurnPerFrame);
  Turn(rightBg, -kTurnPerFrame);
}

void FirstTimeController::OnDisable() {
  // The next showing starts collapsed.
  Collapse();
}

void FirstTimeController::Collapse() {
  Shrink(upPart);
  Shrink(midPart);
  Shrink(downPart);
}

platform::Routine FirstTimeController::doElementScaleEffect() {
  // Counted from the routine's start, the parts begin to grow at about 0.1, 0.35 and 0.6 s. A
  // growth lasts 0.5 s, so each later part starts when the one before is halfway.
  co_await platform::WaitSeconds(0.1F);
  Collapse();
  // The callback holds its own copy of the handle, so it needs nothing from this component when
  // the growth ends.
  platform::Ref<platform::ParticleSystem> stars = starParticle;
  Grow(world(), upPart).OnComplete([stars] {
    if (platform::ParticleSystem* p = stars.get()) {
      p->Play();
    }
  });
  co_await platform::WaitSeconds(0.25F);
  Grow(world(), midPart);
  co_await platform::WaitSeconds(0.25F);
  Grow(world(), downPart);
}

}  // namespace game
