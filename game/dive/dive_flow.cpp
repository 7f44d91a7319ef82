// The dive as GameManager runs it: the hook and its counter made ready, the descent to the line's
// depth, the hook speed rule and the ascent back to the surface.

#include "game/core/game_manager.h"
#include "game/core/sound_mgr.h"
#include "game/dive/dive_rules.h"
#include "game/dive/gaming_control.h"
#include "game/dive/yugou.h"
#include "platform/core/log.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {

constexpr float kBackToTopSeconds = 0.3F;
constexpr float kDropSeconds = 0.5F;
constexpr int kSoundHooksFull = 4;

void BeginAscent(GameManager& manager) {
  manager.start = true;
  if (Yugou* hook = manager.yg.get()) {
    if (auto* capsule = hook->gameObject().GetComponent<platform::CapsuleCollider2D>()) {
      capsule->SetEnabled(true);
    }
  }
  manager.tempx = 0;
}

}  // namespace

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the scene through the references
void GameManager::ReadyTheHook() {
  if (GamingControl* counter = gc.get()) {
    counter->gameObject().SetActive(true);
  }
  if (Yugou* hook = yg.get()) {
    hook->InitBeizhua();
    hook->number = 0;
  }
}

void GameManager::StartDescent() {
  platform::GameObject* view = mainCam.get();
  auto* tweens = world().Service<platform::TweenSystem>();
  if (view == nullptr || tweens == nullptr) {
    world().log().Error("GameManager: the dive needs the view object and the tween system");
    return;
  }
  // The first move is a no-op after a normal dive, which has already put the view back at the top.
  tweens->LocalMoveY(*view, 0, kBackToTopSeconds).OnComplete([self = platform::RefTo(*this)] {
    GameManager* m = self.get();
    platform::GameObject* v = m != nullptr ? m->mainCam.get() : nullptr;
    auto* t = m != nullptr ? m->world().Service<platform::TweenSystem>() : nullptr;
    if (v == nullptr || t == nullptr) {
      return;
    }
    // The depth is read now, not at the press: an upgrade in between would show in this dive.
    const auto depth = static_cast<float>(dive::DiveDepth(m->LineDistance()));
    t->LocalMoveY(*v, depth, kDropSeconds).OnComplete([self] {
      if (GameManager* mm = self.get()) {
        BeginAscent(*mm);
      }
    });
  });
}

void GameManager::HookSpeedStep(const platform::KeyValueStore& profile) {
  const Yugou* hook = yg.get();
  if (hook == nullptr) {
    return;
  }
  if (hook->number < HookNumber(profile)) {
    speed = dive::kAscentSpeed;
    dancishengying = true;
  } else {
    speed = dive::kFullHookSpeed;
    // The hooks-full sound plays once per dive: the flag re-arms only while a hook is free.
    if (dancishengying) {
      PlaySound(kSoundHooksFull);
      dancishengying = false;
    }
  }
}

void GameManager::AscentStep() {
  platform::GameObject* view = mainCam.get();
  if (!start || view == nullptr) {
    return;
  }
  // A fixed step per frame, deliberately not scaled by frame time.
  platform::Vec3 p = view->localPosition();
  p.y -= speed;
  view->SetLocalPosition(p);
  if (p.y <= dive::kSurfaceOffset) {
    StartSettlement();
  }
}

}  // namespace game
