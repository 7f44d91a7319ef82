/*
 * Moves the floating bottle by two means that must not overlap: OnFrame bobs it until dian is set,
 * then tweens take over its position. Dianle starts the jump, whose completion starts Sink, whose
 * completion runs Sunk and switches the object off. Enabling the object again puts it back at
 * rest.
 */
#include "game/bottles/piaoliuping.h"

#include <algorithm>
#include <cmath>

#include "game/core/sound_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {

constexpr const char* kWaves = "bolang_img";
constexpr const char* kTips = "tips";

// A triangle wave: rises from 0 to `length` as t goes from 0 to `length`, falls back to 0 at twice
// that, and repeats. Computed in single precision as the bobbing always was.
float PingPong(float t, float length) {
  const float period = length * 2;
  // With length 1 the period is 2: t = 2.5 repeats as 0.5 and gives 0.5, while t = 1.5 gives 1 -
  // 0.5 = 0.5 on the way down.
  const float repeated = std::clamp(t - std::floor(t / period) * period, 0.0F, period);
  return length - std::fabs(repeated - length);
}

platform::Vec3 Lerp(platform::Vec3 a, platform::Vec3 b, float t) {
  const float s = std::clamp(t, 0.0F, 1.0F);
  return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
}

}  // namespace

void Piaoliuping::OnEnable() {
  // Sinking leaves the bottle 200 units below rest and turned by the spin, so both are restored
  // here. dian is not touched; OnPingziCheck sets it.
  platform::GameObject& self = gameObject();
  self.SetLocalEulerAngles(startrot);
  self.SetLocalPosition(startpos);
  ShowDecorations(true);
}

void Piaoliuping::OnFrame() {
  if (dian) {
    return;
  }
  const platform::Vec3 dipped = startpos + platform::Vec3{0, -kBobDepth, 0};
  gameObject().SetLocalPosition(Lerp(startpos, dipped, PingPong(speed, 1)));
  speed += kBobStep;
  if (speed == 1.0F) {
    speed = 0;
  }
}

void Piaoliuping::Dianle() {
  dian = true;
  if (nei) {
    nei->SetActive(false);
  }
  ShowDecorations(false);
  auto* tweens = world().Service<platform::TweenSystem>();
  if (tweens == nullptr) {
    // Without tweens the bottle cannot fly; it still has to leave the surface.
    Sunk();
    return;
  }
  // The yoyo's second loop brings the bottle back to startpos, so Sink sets out from the rest
  // height.
  tweens->LocalMove(gameObject(), startpos + platform::Vec3{0, kJumpHeight, 0}, kJumpSeconds)
      .SetLoops(2, platform::LoopType::Yoyo)
      .OnUpdate([this] { Spin(); })
      .OnComplete([this] { Sink(); });
}

void Piaoliuping::ShowDecorations(bool visible) const {
  for (const char* name : {kWaves, kTips}) {
    if (platform::GameObject* child = gameObject().Child(name)) {
      child->SetActive(visible);
    }
  }
}

void Piaoliuping::Spin() {
  platform::Vec3 euler = gameObject().localEulerAngles();
  euler.z += kSpinStep;
  gameObject().SetLocalEulerAngles(euler);
}

void Piaoliuping::Sink() {
  auto* tweens = world().Service<platform::TweenSystem>();
  if (tweens == nullptr) {
    Sunk();
    return;
  }
  tweens->LocalMove(gameObject(), startpos - platform::Vec3{0, kJumpHeight, 0}, kSinkSeconds)
      .OnUpdate([this] { Spin(); })
      .OnComplete([this] { Sunk(); });
}

void Piaoliuping::Sunk() {
  gameObject().SetActive(false);
  PlaySound(kSinkSound);
}

}  // namespace game
