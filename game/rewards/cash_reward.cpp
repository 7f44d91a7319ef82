// The cash-reward panel's claim: free for the first claims, behind a rewarded video after, with a
// fallback when no video can be had.
#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "game/rewards/cash_reward_rules.h"
#include "game/scratch/card_prize.h"
#include "game/scratch/ggl_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr std::string_view kMoneyReward = "Money Reward";
// An absent key or a 1 means the first-cash event is still to be sent; 0 means it has been.
constexpr std::string_view kFirstCashKey = "diyicidadian";

}  // namespace

void GameManager::CreditPanelCash() {
  const platform::Text* amount = dangqianxianjintext.get();
  // A missing text, or one that does not parse, adds 0 and leaves the balance unchanged.
  set_xianjin(xianjin() + (amount != nullptr ? rewards::ReadCashAmount(amount->text()) : 0.0F));
}

// Takes one of two routes: a free claim is paid within this call, while a paid one only asks for a
// video and leaves the rest to zjxjAction or zjsb. Without an ad manager nothing happens, since it
// holds the free-claim counter.
void GameManager::ZengjiaXianjin() {
  ADMgr* ads = ADMgr::instance;
  if (ads == nullptr) {
    return;
  }
  if (!rewards::HasFreeClaim(ads->getpingziTimes)) {
    const auto* sdk = world().Service<platform::AdMediation>();
    // An unavailable video is only reported here; the request still goes out.
    if (sdk == nullptr || !sdk->IsRewardedVideoAvailable()) {
      SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kMoneyReward, kNonRV, "1");
    }
    // The callbacks may run after this manager is gone, so they hold a checked handle instead of
    // `this`.
    const platform::Ref<GameManager> self = platform::RefTo(*this);
    ads->GetMoneyShowRV(
        [self] {
          if (GameManager* gm = self.get()) {
            gm->zjxjAction();
          }
        },
        [self] {
          if (GameManager* gm = self.get()) {
            gm->zjsb();
          }
        });
    return;
  }
  platform::SetActiveIfAny(plpgetUI, false);
  CreditPanelCash();
  XJfeitexiao();
  TutorialAfterFirstGive();
  if (store().GetInt(kFirstCashKey, 1) == 1) {
    SendEvent(world(), kFirstCashTracked,
              {"other_str1", CashText(world()), "other_int1", TokenText(world()), "other_int2", StartTimesText(world()),
               "stage_id", StageText(world()), "next_stage_id", PlayTimesText(world())});
    store().SetInt(kFirstCashKey, 0);
  }
  // Spent only on the free route and stored at once. With 1 left, this claim brings it to 0 and
  // the next one needs a video.
  ads->getpingziTimes -= 1;
  store().SetInt("pzTimes", ads->getpingziTimes);
}

void GameManager::zjxjAction() {
  platform::SetActiveIfAny(plpgetUI, false);
  CreditPanelCash();
  XJfeitexiao();
  GGL_Manager* board = gglMgr.get();
  // The special reward needs both a board and a play count that passes the finished-card rule; the
  // cash above is credited either way.
  if (board != nullptr && scratch::IsCashCardFinished(board->GetPlayTimes())) {
    board->ShowSpecialReward();
    OnGGLRewardClose();
  }
  SendAdEvent(world(), kAdServed, AdLayout::Standard, kMoneyReward, CashText(world()), "1");
  TutorialAfterFirstGive();
}

// The fallback credits no cash: it shows the tip, closes the panel and updates the board if there
// is one.
void GameManager::zjsb() {
  platform::SetActiveIfAny(tip, true);
  platform::SetActiveIfAny(plpgetUI, false);
  if (GGL_Manager* board = gglMgr.get()) {
    board->ShowRewardBg();
    board->HideReward();
  }
  SetGGL();
}

}  // namespace game
