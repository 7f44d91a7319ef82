/*
 * Switches its own object off a fixed delay after being enabled.
 */
#include "game/onboarding/hide_tip.h"

#include "platform/scene/game_object.h"

namespace game {

void HideTip::OnEnable() {
  Invoke("hideMyself", kShownSeconds);
}

void HideTip::hideMyself() {
  gameObject().SetActive(false);
}

}  // namespace game
