#include "game/rewards/stamina_out_control.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"

namespace game {

void StaminaOutControl::OnFrame() {
  const GameManager* manager = gm.get();
  platform::GameObject* shown = control.get();
  if (manager == nullptr || shown == nullptr) {
    return;
  }
  // A dive needs one point; below that the start button does nothing at all.
  const bool out = manager->Tili() < 1;
  if (shown->activeSelf() != out) {
    shown->SetActive(out);
  }
}

}  // namespace game
