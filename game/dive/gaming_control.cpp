/*
 * Polls the hook's catch count and the manager's hook total each frame and rewrites the label only
 * when something differs.
 */
#include "game/dive/gaming_control.h"

#include <cstdio>

#include "game/core/game_manager.h"
#include "game/dive/yugou.h"
#include "platform/ui/text.h"

namespace game {

void GamingControl::OnFrame() {
  platform::Text* label = text.get();
  const Yugou* hook = yg.get();
  const GameManager* manager = gm.get();
  if (label == nullptr || hook == nullptr || manager == nullptr) {
    return;
  }
  const int hooks = manager->HookNumber();
  if (hook->number == shownNumber_ && hooks == shownHooks_ && label->version() == shownVersion_) {
    return;
  }
  shownNumber_ = hook->number;
  shownHooks_ = hooks;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d/%d", shownNumber_, shownHooks_);
  label->SetText(buffer);
  // Read after SetText, so this write is not taken for someone else's on the next frame.
  shownVersion_ = label->version();
}

}  // namespace game
