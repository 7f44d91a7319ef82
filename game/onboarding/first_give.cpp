#include "game/onboarding/first_give.h"

#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "platform/ui/text.h"

namespace game {

void FirstGive::OnEnable() {
  const GameManager* gm = FindGameManager(world());
  if (gm != nullptr && FirstGiveXianjintxt) {
    FirstGiveXianjintxt->SetText(FormatCents(gm->xianjin()));
  }
}

}  // namespace game
