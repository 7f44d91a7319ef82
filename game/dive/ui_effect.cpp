#include "game/dive/ui_effect.h"

#include "game/core/sound_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {
constexpr int kSoundPopIn = 12;
constexpr float kGrowSeconds = 0.3F;
constexpr platform::Vec3 kClosedScale{0.5F, 0.5F, 0.5F};
}  // namespace

void UIeffect::OnEnable() {
  if (auto* tweens = world().Service<platform::TweenSystem>()) {
    grow_ = tweens->Scale(gameObject(), destination, kGrowSeconds).handle();
  }
  PlaySound(kSoundPopIn);
}

void UIeffect::OnDisable() {
  // A panel closed while still growing must not finish growing behind the player's back: the next
  // opening has to start small again.
  if (auto* tweens = world().Service<platform::TweenSystem>()) {
    tweens->Kill(grow_);
  }
  gameObject().SetLocalScale(kClosedScale);
}

}  // namespace game
