#include "game/rewards/fishjiesuo.h"

#include <string>
#include <string_view>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "game/dive/fish.h"
#include "game/rewards/offline_earnings.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr std::string_view kOfflineCoinReward = "Offline Coin Reward";
constexpr std::string_view kOfflineCoinDoubleReward = "Offline Coin Double Reward";

}  // namespace

void Fishjiesuo::OnEnable() {
  GameManager* manager = gm.get();
  if (manager == nullptr) {
    world().log().Error("Fishjiesuo: " + gameObject().Path() + " has no game manager; nothing to show");
    return;
  }
  const int level = manager->fishLevel();
  const std::string kind = std::to_string(level);
  // A missing template is logged by the world; the screen still shows the earnings.
  if (platform::GameObject* model =
          world().Instantiate("FishPrefab/fish" + kind, &gameObject(), false, "fish" + kind)) {
    model->SetLocalPosition({0, 0, 0});
    model->SetLocalScale({1, 1, 1});
    if (auto* fish = model->GetComponent<Fish>()) {
      // A model neither swims nor catches; shown on its own, it sits on its centre rather than on
      // the left edge it turns about in the sea.
      fish->SetEnabled(false);
      fish->SetFishPivotDefault();
    }
    obj = model->ref();
  }
  if (earnText) {
    earnText->SetText(std::to_string(rewards::OfflineEarnings(manager->lixianshouyi(), level)));
  }
}

void Fishjiesuo::OnDisable() {
  if (platform::GameObject* model = obj.get()) {
    world().Destroy(*model);
  }
  obj = {};
}

void Fishjiesuo::UpFishLV() {
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads == nullptr || !ads->IsInterstitialReady()) {
    SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kOfflineCoinReward, kNonInterstitial, "0");
  }
  if (ADMgr::instance != nullptr) {
    ADMgr::instance->ShowInterstitialAd([self = platform::RefTo(*this)] {
      if (Fishjiesuo* screen = self.get()) {
        screen->upflv();
      }
    });
  } else {
    world().log().Error("Fishjiesuo: no ad manager; no interstitial after the collect");
  }
  // The coins never wait for the interstitial.
  GameManager* manager = gm.get();
  const int64_t coins =
      manager != nullptr ? rewards::OfflineEarnings(manager->lixianshouyi(), manager->fishLevel()) : 0;
  PayOut(static_cast<float>(coins));
}

void Fishjiesuo::upflv() {
  SendAdEvent(world(), kAdServed, AdLayout::Reordered, kOfflineCoinReward, CashText(world()), "0");
}

void Fishjiesuo::UpFishLVx2() {
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kOfflineCoinDoubleReward, kNonRV, "1");
  }
  if (ADMgr::instance == nullptr) {
    world().log().Error("Fishjiesuo: no ad manager; the double collect does nothing");
    return;
  }
  ADMgr::instance->ShowRewardedVideo([self = platform::RefTo(*this)] {
    if (Fishjiesuo* screen = self.get()) {
      screen->upflv2();
    }
  });
}

void Fishjiesuo::upflv2() {
  // The ad manager keeps a video's action when the video is closed without its reward, and the
  // next interstitial to close runs it. By then the player may have closed the screen: the double
  // is paid only for a video watched while the screen is up.
  if (!gameObject().activeInHierarchy()) {
    world().log().Error("Fishjiesuo: video reward with the screen closed; nothing paid");
    return;
  }
  GameManager* manager = gm.get();
  const int64_t coins =
      manager != nullptr ? rewards::DoubledOfflineEarnings(manager->lixianshouyi(), manager->fishLevel()) : 0;
  PayOut(static_cast<float>(coins));
  SendAdEvent(world(), kAdServed, AdLayout::Standard, kOfflineCoinDoubleReward, CashText(world()), "1");
}

void Fishjiesuo::PayOut(float coins) {
  gameObject().SetActive(false);
  GameManager* manager = gm.get();
  if (manager == nullptr) {
    world().log().Error("Fishjiesuo: " + gameObject().Path() + " has no game manager; nothing paid");
    return;
  }
  manager->set_jinbi(manager->jinbi() + coins);
  manager->SetText();
  manager->JBfeitexiao();
  manager->set_lixianshouyi(0);
}

}  // namespace game
