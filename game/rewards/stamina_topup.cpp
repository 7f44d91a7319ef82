// The stamina top-up: one stamina point for a rewarded video, so a player out of stamina can dive
// again before the five-hour refill. The panel with the video button is opened by the scene.

#include <algorithm>
#include <string_view>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

namespace {

constexpr int kFullStamina = 50;
// The placement's name promises more than the reward: one video is one point.
constexpr std::string_view kAddChance = "Add Chance 30 times";

}  // namespace

void GameManager::Jiatili() {
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kAddChance, kNonRV, "1");
  }
  if (ADMgr::instance == nullptr) {
    world().log().Error("GameManager: no ad manager; the stamina video does nothing");
    return;
  }
  ADMgr::instance->ShowRewardedVideo([self = platform::RefTo(*this)] {
    if (GameManager* m = self.get()) {
      m->jtl();
    }
  });
}

void GameManager::jtl() {
  // A video closed without its reward leaves this action with the ad manager, and the next
  // interstitial to close runs it; the point is given only for a video watched on the open panel.
  const platform::GameObject* panel = guanggaojiatiliPanel.get();
  if (panel != nullptr && !panel->activeInHierarchy()) {
    world().log().Error("GameManager: stamina video reward with the panel closed; nothing given");
    return;
  }
  set_Tili(std::min(Tili() + 1, kFullStamina));
  SetText();
  platform::SetActiveIfAny(guanggaojiatiliPanel, false);
  SendAdEvent(world(), kAdServed, AdLayout::Standard, kAddChance, CashText(world()), "1");
}

}  // namespace game
