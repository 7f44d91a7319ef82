// The interstitial after a plain settlement collect, held back by the ad manager's cool-down and
// while free cash claims remain.

#include <string_view>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace game {

namespace {

constexpr std::string_view kPer30sInterAD = "per 30s interAD";

}  // namespace

void GameManager::SanshiAD() {
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads == nullptr || !ads->IsInterstitialReady()) {
    SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kPer30sInterAD, kNonInterstitial, "0");
  }
  if (ADMgr::instance != nullptr) {
    ADMgr::instance->ShowInterstitialAd([self = platform::RefTo(*this)] {
      if (GameManager* m = self.get()) {
        m->ssad();
      }
    });
  } else {
    world().log().Error("GameManager: no ad manager; no interstitial after the collect");
  }
  if (TutorialRunning() && !diaodaoping) {
    TutorialAfterFirstGive();
  }
}

void GameManager::ssad() {
  SendAdEvent(world(), kAdServed, AdLayout::Standard, kPer30sInterAD, CashText(world()), "0");
}

}  // namespace game
