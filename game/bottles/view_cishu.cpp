/*
 * Redraws the floating bottle through its controller and hides the tip whenever the view is
 * enabled.
 */
#include "game/bottles/view_cishu.h"

#include "game/bottles/controller_cishu.h"

namespace game {

void View_Cishu::OnEnable() {
  if (Controller_Cishu* controller = controller_Cishu.get()) {
    controller->OnPingziCheck();
    controller->ShowDisableTip(false);
  }
}

}  // namespace game
