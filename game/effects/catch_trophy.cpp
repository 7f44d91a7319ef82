#include "game/effects/catch_trophy.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

// The caught coin fish worth the most; the first of equals, as it came up. Null when none.
const platform::GameObject* BestFish(const GameManager& manager) {
  const Yugou* hook = manager.yg.get();
  if (hook == nullptr) {
    return nullptr;
  }
  const platform::GameObject* best = nullptr;
  int bestPrice = 0;
  for (const auto& caught : hook->beizhua) {
    const platform::GameObject* object = caught.get();
    const Fish* f = object != nullptr ? object->GetComponent<Fish>() : nullptr;
    if (f != nullptr && f->type == Fish::fishType::fish && (best == nullptr || f->price > bestPrice)) {
      best = object;
      bestPrice = f->price;
    }
  }
  return best;
}

}  // namespace

void CatchTrophy::OnCreate() {
  if (const platform::Image* image = picture.get()) {
    sceneSprite_ = image->sprite;
    if (const auto* rect = image->gameObject().GetComponent<platform::RectTransform>()) {
      box_ = rect->size;
      boxRead_ = true;
    }
  }
}

void CatchTrophy::OnEnable() {
  const GameManager* manager = gm.get();
  if (manager == nullptr) {
    return;
  }
  // The panel opens while the caught fish are still in the scene: it clears them away itself.
  const platform::GameObject* best = BestFish(*manager);
  platform::SetActiveIfAny(emptyCaption, best == nullptr);
  if (best == nullptr) {
    Show(emptySprite, box_);
    return;
  }
  const platform::Image* look = best->GetComponent<platform::Image>();
  if (look == nullptr || look->sprite.empty()) {
    // A fish that stood in for a missing template has no picture of its own.
    Show(sceneSprite_, box_);
    return;
  }
  const auto* rect = best->GetComponent<platform::RectTransform>();
  Show(look->sprite, rect != nullptr ? rect->size : box_);
}

void CatchTrophy::Show(const std::string& sprite, platform::Vec2 size) const {
  platform::Image* image = picture.get();
  if (image == nullptr) {
    return;
  }
  image->sprite = sprite;
  auto* rect = image->gameObject().GetComponent<platform::RectTransform>();
  if (rect == nullptr || !boxRead_ || size.x <= 0 || size.y <= 0) {
    return;
  }
  const float fit = std::min(box_.x / size.x, box_.y / size.y);
  rect->size = {size.x * fit, size.y * fit};
}

}  // namespace game
