// The analytics event of a game start, sent from the game manager's start-up.
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"

namespace game {

void GameManager::ReportLaunch() {
  // The start event goes out bare.
  SendEvent(world(), kGameLaunch, {});
}

}  // namespace game
