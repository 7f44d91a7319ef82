#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {
class Text;
}

namespace game {

// The withdrawal screen: the cash and token balances as they were when it opened, and a redeem
// button that never pays out. A press shows one of two tips for 3 s, chosen by whether the token
// balance has reached the token mark.
class Tixian final : public platform::Component {
 public:
  // From here on token prizes stop, no starfish is placed and the screen shows its other tip.
  static constexpr float kTokenMark = 4500000.0F;
  static constexpr float kTipSeconds = 3.0F;

  void OnEnable() override;
  void OnRedeemBtnClick();

  platform::Ref<platform::Text> xianjinTxt;
  platform::Ref<platform::Text> tokenTxt;
  platform::Ref<platform::GameObject> tip;   // below the mark
  platform::Ref<platform::GameObject> tipb;  // at or above it

 private:
  // Each press runs its own; a later press does not cancel an earlier one.
  platform::Routine ShowRedeemTips(platform::Ref<platform::GameObject> shown);
};

}  // namespace game
