#include "game/money/tixian.h"

#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace game {

void Tixian::OnEnable() {
  const GameManager* gm = FindGameManager(world());
  if (gm == nullptr) {
    return;
  }
  if (xianjinTxt) {
    xianjinTxt->SetText(FormatCents(gm->xianjin()));
  }
  if (tokenTxt) {
    tokenTxt->SetText(FormatGeneral(gm->daibi()));
  }
}

void Tixian::OnRedeemBtnClick() {
  const GameManager* gm = FindGameManager(world());
  const bool reached = gm != nullptr && gm->daibi() >= kTokenMark;
  world().StartRoutine(*this, ShowRedeemTips(reached ? tipb : tip));
}

platform::Routine Tixian::ShowRedeemTips(platform::Ref<platform::GameObject> shown) {
  platform::SetActiveIfAny(shown, true);
  co_await platform::WaitSeconds(kTipSeconds);
  platform::SetActiveIfAny(shown, false);
}

}  // namespace game
