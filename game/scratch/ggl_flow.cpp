// The game manager's part of the scratch card: what each card pays, the payouts, the doubling,
// the lock, the ticket offer, the interstitial after every second card and the ticket counter.
#include <string>
#include <string_view>
#include <utility>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "game/core/sound_mgr.h"
#include "game/scratch/card_prize.h"
#include "game/scratch/ggl_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// Played when a card is finished.
constexpr int kSoundCardFinished = 17;
// A payout is credited 0.8 s after it starts, the panel's reward is hidden 0.2 s later at 1.0 s,
// and the next card is dealt one frame after that.
constexpr float kPayoutSeconds = 0.8F;
constexpr float kAfterPayoutSeconds = 0.2F;

// The event of a board button: "AdServed" when its advert is available, "AdUnavailable" when not.
void SendButtonEvent(GameManager& gm, bool available, std::string_view servedId, std::string_view missingId,
                     std::string_view type) {
  // The same availability flag picks both the event and the placement text, so the two cannot
  // disagree. The cash balance is read at the moment of the press.
  SendAdEvent(gm.world(), available ? kAdServed : kAdUnavailable, AdLayout::Standard, available ? servedId : missingId,
              CashText(gm.world()), type);
}

// The ad manager's last word on rewarded videos.
bool VideoAvailable() {
  return ADMgr::instance != nullptr && ADMgr::instance->GetVideo;
}

// Without an ad manager the action is dropped unrun, so the caller gets no reward and no callback.
void ShowRewardedVideo(std::function<void()> action) {
  if (ADMgr::instance != nullptr) {
    ADMgr::instance->ShowRewardedVideo(std::move(action));
  }
}

std::string SpriteFor(const GameManager& gm, scratch::PrizeKind kind) {
  switch (kind) {
    case scratch::PrizeKind::Coins:
      return gm.jinbiSprite;
    case scratch::PrizeKind::Tokens:
      return gm.daibiSprite;
    case scratch::PrizeKind::Cash:
      return gm.xjSprite;
  }
  // Reached only by a value outside the three enumerators; the switch has no default.
  return {};
}

}  // namespace

void GameManager::RegistGGL() {
  GGL_Manager* board = gglMgr.get();
  if (board == nullptr) {
    return;
  }
  const platform::Ref<GameManager> self = platform::RefTo(*this);
  // Turns a member function into a callback without parameters. The manager is looked up on each
  // call, so a callback that outlives it does nothing.
  auto call = [self](void (GameManager::*op)()) {
    return [self, op] {
      if (GameManager* gm = self.get()) {
        (gm->*op)();
      }
    };
  };
  // The callbacks are told apart by position alone and share one closure type, so two swapped
  // entries would still compile. The two null slots are hooks the manager does not use.
  board->InitGGL(nullptr, call(&GameManager::GGLALLIconShowFinished), nullptr, call(&GameManager::OnBtnLock),
                 call(&GameManager::OnGGLRewardClose), call(&GameManager::OnGGLDoubleReward),
                 call(&GameManager::ShowInter), call(&GameManager::OnBtnNoTicket));
}

void GameManager::HideGGLBg() {
  if (GGL_Manager* board = gglMgr.get()) {
    board->HideGGLBg();
  }
}

void GameManager::UpdateGGLtimes() {
  ShowTicketCount(store());
}

void GameManager::ShowTicketCount(const platform::KeyValueStore& profile) {
  GGL_Manager* board = gglMgr.get();
  platform::Text* counter = GGLtimesText.get();
  if (board == nullptr || counter == nullptr) {
    return;
  }
  const int tickets = board->TicketNumberIn(profile);
  // The remembered number alone is not enough: the label may have been rewritten or replaced
  // since, so both must match before the update is skipped.
  if (tickets == ticketsShown_ && ticketsLabel_.Unchanged(*counter, GGLtimesText.handle())) {
    return;
  }
  const std::string count = std::to_string(tickets);
  if (counter->text() != count) {
    counter->SetText(count);
  }
  // Number and label state are stored together, after the text is right, because the early return
  // above relies on both.
  ticketsShown_ = tickets;
  ticketsLabel_.Saw(*counter, GGLtimesText.handle());
}

// Deals the next card. The amount and type stored here are the pending prize that the close and
// double buttons later pay out, so they must describe the same card the board is given.
void GameManager::SetGGL() {
  GGL_Manager* board = gglMgr.get();
  if (board == nullptr) {
    return;
  }
  auto& random = world().Require<platform::Random>();
  const scratch::CardContext context{board->GetPlayTimes(), stage(), daibi(), HookNumber()};
  const scratch::DealtCard card = scratch::DrawCard(context, random);
  tempRewardValue = card.prize.amount;
  board->SetGGL(SpriteFor(*this, card.prize.kind), card.prize.amount, SpriteFor(*this, card.bigPrize.kind),
                card.bigPrize.amount);
  type = std::string(scratch::PrizeTypeName(card.prize.kind));
}

void GameManager::GGLALLIconShowFinished() {
  GGL_Manager* board = gglMgr.get();
  // The check takes the play count already raised by this card: cash cards dealt at counts 0, 2
  // and 9 are recognised here at 1, 3 and 10.
  if (board != nullptr && scratch::IsCashCardFinished(board->GetPlayTimes())) {
    if (platform::Text* amount = dangqianxianjintext.get()) {
      amount->SetText("$" + FormatGeneral(scratch::kCashCardPrize));
    }
    if (platform::GameObject* panel = plpgetUI.get()) {
      if (platform::GameObject* line = panel->Find("downpart/Text")) {
        if (auto* text = line->GetComponent<platform::Text>()) {
          text->SetText("");
        }
      }
      panel->SetActive(true);
    }
  }
  PlaySound(kSoundCardFinished);
}

void GameManager::OnGGLRewardClose() {
  world().log().Info("OnGGLRewardClose");
  // Zero means no prize is pending: a payout has already taken it, or no card has been dealt. The
  // exact comparison works because the payout assigns a literal 0.
  if (tempRewardValue == 0) {
    return;
  }
  StartGGLPayout(type, tempRewardValue);
}

void GameManager::OnGGLDoubleReward() {
  world().log().Info("OnGGLDoubleReward");
  SendButtonEvent(*this, VideoAvailable(), "GGL DoubleReward RV", "Non RV GGL DoubleReward", "1");
  // The prize is read when the video's callback runs, not at the press, so a card already paid
  // through the close button in the meantime gives nothing here.
  ShowRewardedVideo([self = platform::RefTo(*this)] {
    GameManager* gm = self.get();
    if (gm == nullptr || gm->tempRewardValue == 0) {
      return;
    }
    // Cash cards never reach here (their panel has no double button); they would pay once.
    const bool doubles = gm->type == "jinbi" || gm->type == "daibi";
    // With 500 tokens pending this pays 1000.
    gm->StartGGLPayout(gm->type, doubles ? gm->tempRewardValue * 2 : gm->tempRewardValue);
  });
}

// Hides the panel's buttons, flies the icons and starts the payout; the prize is no longer pending
// from here on, so a second press pays nothing.
void GameManager::StartGGLPayout(const std::string& kind, float reward) {
  GGL_Manager* board = gglMgr.get();
  if (board != nullptr) {
    board->HideRewardBg();
  }
  // The routine outlasts this call, so it holds a reference that is checked again before use; with
  // no board the reference is empty and the step is skipped.
  const platform::Ref<GGL_Manager> boardRef = board != nullptr ? platform::RefTo(*board) : platform::Ref<GGL_Manager>();
  std::function<void()> hideReward = [boardRef] {
    if (GGL_Manager* b = boardRef.get()) {
      b->HideReward();
    }
  };
  if (kind == "jinbi") {
    JBfeitexiao();
    world().StartRoutine(*this, GGLGetRewardCoin(reward, std::move(hideReward)));
  } else if (kind == "daibi") {
    Hxfeitexiao();
    world().StartRoutine(*this, GGLGetRewardToken(reward, std::move(hideReward)));
  } else if (kind == "xianjin") {
    XJfeitexiao();
    world().StartRoutine(*this, GGLGetRewardXianjin(reward, std::move(hideReward)));
  }
  tempRewardValue = 0;
  // Must stay after the last use of the kind: both callers pass this very member by reference, so
  // clearing it empties the parameter too.
  type.clear();
}

platform::Routine GameManager::GGLGetRewardCoin(float reward, std::function<void()> action) {
  return GGLPayout("jinbi", reward, std::move(action));
}

platform::Routine GameManager::GGLGetRewardToken(float reward, std::function<void()> action) {
  return GGLPayout("daibi", reward, std::move(action));
}

platform::Routine GameManager::GGLGetRewardXianjin(float reward, std::function<void()> action) {
  return GGLPayout("xianjin", reward, std::move(action));
}

// The kind is taken by value because the caller clears its type text as soon as the routine is
// started, while this one reads it after a wait. A reference would be empty by then.
platform::Routine GameManager::GGLPayout(std::string kind, float reward, std::function<void()> action) {
  co_await platform::WaitSeconds(kPayoutSeconds);
  if (kind == "jinbi") {
    set_jinbi(jinbi() + reward);
  } else if (kind == "daibi") {
    set_daibi(daibi() + reward);
  } else {
    set_xianjin(xianjin() + reward);
  }
  co_await platform::WaitSeconds(kAfterPayoutSeconds);
  if (action) {
    action();
  }
  if (GGL_Manager* board = gglMgr.get()) {
    // Brings back what was hidden when the payout started. The pending prize is still 0 until the
    // deal below, so a press in between pays nothing.
    board->ShowRewardBg();
  }
  co_await platform::NextFrame();
  // Dealing comes after the credit because the draw reads the token balance: a token prize that
  // lifts it past 4,500,000 already rules out a token card here.
  SetGGL();
}

void GameManager::OnBtnLock() {
  world().log().Info("btn lock");
  SendButtonEvent(*this, VideoAvailable(), "GGL Lock RV", "Non RV GGL Lock", "1");
  // Captures the board rather than the manager, since the reward is entirely the board's to apply.
  ShowRewardedVideo([board = gglMgr] {
    if (GGL_Manager* b = board.get()) {
      b->RV_Lock_CallBack();
    }
  });
}

void GameManager::OnBtnNoTicket() {
  SendButtonEvent(*this, VideoAvailable(), "GGL NoTicket RV", "Non RV GGL No ticket", "1");
  ShowRewardedVideo([board = gglMgr] {
    if (GGL_Manager* b = board.get()) {
      b->RV_NoTicket_CallBack();
    }
  });
}

void GameManager::ShowInter() {
  world().log().Info("执行ggl插屏逻辑");
  const auto* ads = world().Service<platform::AdMediation>();
  const bool ready = ads != nullptr && ads->IsInterstitialReady();
  // Readiness only chooses which event is sent; the interstitial is requested either way. It
  // carries no reward, hence no callback and type "0" where the video buttons send "1".
  SendButtonEvent(*this, ready, "GGL every 2times inter", "Non inter GGL every 2times", "0");
  if (ADMgr::instance != nullptr) {
    ADMgr::instance->ShowInterstitialAd();
  }
}

}  // namespace game
