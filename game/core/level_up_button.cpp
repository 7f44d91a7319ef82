/*
 * Keeps an upgrade button's look in step with whether its upgrade is ready, and plays the effect
 * for a press. Each frame queues a check for the next one, which compares readiness with the
 * mark's active state and repaints only when the two differ. That active state is the only record
 * of which look is showing, and the click effect relies on it too.
 */
#include "game/core/level_up_button.h"

#include <vector>

#include "game/core/game_manager.h"
#include "game/core/sound_mgr.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr int kOfflineMinutesReady = 10;
constexpr float kEffectSeconds = 0.5F;
constexpr int kClickSound = 6;

const platform::Color kReadyTextColor{168.0F / 255.0F, 75.0F / 255.0F, 0, 1};
const platform::Color kWaitingTextColor{0.5F, 0.5F, 0.5F, 0.5F};

void SetSprite(const platform::Ref<platform::Image>& image, const std::string& sprite) {
  if (image) {
    image->sprite = sprite;
  }
}

}  // namespace

void LevelUpButton::OnFrame() {
  world().CallNextFrame(*this, [](platform::Component& self) { static_cast<LevelUpButton&>(self).CheckNew(); });
}

void LevelUpButton::CheckNew() {
  if (!newIcon) {
    return;
  }
  const bool ready = IsReady();
  const bool shown = newIcon->activeSelf();
  // Pictures that disagree with the mark at the start stay that way until readiness next changes.
  if (ready != shown) {
    ShowLook(ready);
  }
}

bool LevelUpButton::IsReady() const {
  const GameManager* manager = gm.get();
  if (manager == nullptr) {
    return false;
  }
  // A level with no cost entry (tables still loading, or the last level bought) is never ready.
  switch (bt) {
    case ButtonType::line: {
      const int* cost = manager->NextLineCost();
      // Having exactly the cost is enough: at a cost of 500, 500 coins are ready and 499.5 are
      // not.
      return cost != nullptr && manager->jinbi() >= static_cast<float>(*cost);
    }
    case ButtonType::hook: {
      const int* cost = manager->NextHookCost();
      return cost != nullptr && manager->jinbi() >= static_cast<float>(*cost);
    }
    case ButtonType::fish:
      // Coins play no part here: 9 saved minutes are not ready, 10 are.
      return manager->lixianshouyi() >= kOfflineMinutesReady;
  }
  return false;
}

void LevelUpButton::ShowLook(bool ready) {
  // Needs newIcon to be set, which CheckNew has tested before calling.
  newIcon->SetActive(ready);
  if (btn) {
    // A disabled button ignores presses, so an upgrade out of reach cannot be pressed.
    btn->interactable = ready;
    if (auto* picture = btn->gameObject().GetComponent<platform::Image>()) {
      picture->sprite = ready ? keshengji : bukeshengji;
    }
  }
  SetSprite(huiimg, ready ? zheng : hui);
  if (bt == ButtonType::line || bt == ButtonType::hook) {
    SetSprite(jbimg, ready ? jbzheng : jbhui);
  }
  std::vector<platform::Text*> texts;
  gameObject().GetComponentsInChildren(texts, true);
  for (platform::Text* text : texts) {
    text->color = ready ? kReadyTextColor : kWaitingTextColor;
  }
}

void LevelUpButton::Dianjitexiao() {
  // Goes by the mark, not the balance, so coins already spent by this press do not cancel the
  // effect.
  if (!newIcon || !newIcon->activeSelf()) {
    return;
  }
  if (texiao) {
    texiao->SetActive(true);
    // The last flight left the spark at the target, so each one starts again from the button.
    texiao->SetLocalPosition({0, 0, -200});
    auto* tweens = world().Service<platform::TweenSystem>();
    if (tweens != nullptr && target) {
      // The callback holds its own handle instead of the button, and tests it because the spark
      // may be gone by then.
      platform::Ref<platform::GameObject> effect = texiao;
      tweens->Move(*texiao.get(), target->position(), kEffectSeconds).OnComplete([effect] {
        if (effect) {
          effect->SetActive(false);
        }
      });
    } else {
      // Nowhere to fly to: the spark would hang on the button, so it goes at once.
      texiao->SetActive(false);
    }
  }
  PlaySound(kClickSound);
}

}  // namespace game
