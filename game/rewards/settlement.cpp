// The end of a dive as GameManager runs it: tallying the catch, the coin pop-ups, clearing the
// catch away, the settlement panel, its two collect paths, the crediting and the bottle decline.
//
// Timeline of one settlement: 0 s the dive ends and the pop-ups leave 0.1 s apart; 0.5 s the catch
// moves off; 1 s it is hidden; 2 s the panel opens; 3 s its video button appears; the player's
// choice, then 0.5 s later the coins and tokens are credited.

#include <string>
#include <vector>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "game/core/sound_mgr.h"
#include "game/dive/fish.h"
#include "game/dive/gaming_control.h"
#include "game/dive/yugou.h"
#include "game/rewards/settlement_rules.h"
#include "game/scratch/ggl_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr float kPanelDelay = 2;
constexpr float kCreditDelay = 0.5F;

// Fan-out of the catch above the surface.
constexpr float kFanOutY = 600;
constexpr float kFanOutSeconds = 0.5F;
constexpr platform::Vec3 kFanOutSpin{0, 0, 300};
constexpr float kFanOutSpinSeconds = 3;
constexpr int kFanOutSpinVibrato = 10;
constexpr float kFanOutSpinElasticity = 1;

// Coin pop-ups: born at the upper left of the view, they fly one by one to the coin counter.
constexpr platform::Vec3 kPopupStart{-300, 800, 0};
constexpr platform::Vec3 kPopupScale{2, 2, 2};
constexpr platform::Vec3 kPopupEnd{86, 100, 0};
constexpr float kPopupSeconds = 1;
constexpr float kPopupSpacing = 0.1F;

// Clearing the catch away.
constexpr float kClearDelay = 0.5F;
constexpr platform::Vec3 kClearTo{186, 100, 0};
constexpr float kClearSeconds = 1.5F;
constexpr float kHideDelay = 0.5F;

// Where the hook and the line wait for the next dive.
constexpr platform::Vec3 kHookRest{0, -630, 0};
constexpr platform::Vec3 kLineEndRest{0, 1890, 0};

constexpr int kSoundDiveEnd = 5;
constexpr int kSoundPanelOpen = 3;
constexpr int kSoundPopupArrived = 9;
constexpr int kSoundCatchFansOut = 10;
constexpr int kSoundCollect = 12;

constexpr std::string_view kCoinDoubleReward = "Coin Double Reward";
constexpr std::string_view kNothanksInterAD = "Nothanks InterAD";

// An amount shown in a text, read back as the game credits it: anything but a whole number is 0.
int AmountIn(const platform::Ref<platform::Text>& text) {
  const platform::Text* t = text.get();
  return t != nullptr ? ParseInt32(t->text()).value_or(0) : 0;
}

// The DiveEvent pairs. Both layouts carry the same nine keys; the order differs, and the service
// receives them in array order.
std::vector<std::string> DiveEventParams(const GameManager& gm, bool bottle) {
  const platform::World& w = gm.world();
  // "id" is the dive count with 1 for a profile that never saved one; "stage_id" falls back to 0.
  const std::string id = std::to_string(gm.stage(1));
  const std::string powerOk = gm.showOntheSeaBottle() ? "11" : "10";
  if (bottle) {
    return {"id",         id,           "reason",        "Get Money Bottle",
            "other_str1", CashText(w),  "other_str2",    FreeClaimText(w),
            "other_int1", TokenText(w), "other_int2",    StartTimesText(w),
            "power_ok",   powerOk,      "next_stage_id", PlayTimesText(w),
            "stage_id",   StageText(w)};
  }
  return {"id",         id,           "reason",        "Not Get Money Bottle",
          "other_int1", TokenText(w), "other_int2",    StartTimesText(w),
          "other_str1", CashText(w),  "other_str2",    FreeClaimText(w),
          "power_ok",   powerOk,      "next_stage_id", PlayTimesText(w),
          "stage_id",   StageText(w)};
}

// The scratch board keeps the tickets; a scene without one counts none.
int TicketCount(GameManager& gm) {
  GGL_Manager* board = gm.gglMgr.get();
  return board != nullptr ? board->GetTicketNumber() : 0;
}

void AddOneTicket(GameManager& gm) {
  if (GGL_Manager* board = gm.gglMgr.get()) {
    board->AddTicket(1);
  }
}

bool MoneyPrizes(const GameManager& gm) {
  return gm.stage(0) > rewards::kLastPlainStage && gm.shiB();
}

// Both collect paths run only while the panel is up. The video path's action can outlive the
// panel: a video closed without its reward leaves it pending, and a later interstitial's close runs
// it; by then the coins were collected once already and must not be credited a second time.
bool SettlementPanelOpen(const GameManager& gm) {
  const platform::GameObject* panel = gm.jinbiUI.get();
  return panel == nullptr || panel->activeSelf();
}

using CatchList = std::vector<platform::Ref<platform::GameObject>>;

// Credits what came up on the hook: tickets and the starfish at once, the bottle onto its panel, and
// answers the coins the fish are worth. Sends the dive's analytics event.
int TallyCatch(GameManager& gm, const CatchList& catchList) {
  platform::World& w = gm.world();
  int total = 0;
  for (const auto& ref : catchList) {
    platform::GameObject* caught = ref.get();
    if (caught == nullptr) {
      continue;
    }
    const Fish* f = caught->GetComponent<Fish>();
    if (f == nullptr) {
      // Only the drift bottle rides the hook without a Fish component.
      w.log().Info("掉到了瓶");
      gm.diaodaoping = true;
      if (gm.plpxianjinTxt) {
        gm.plpxianjinTxt->SetText("$" + FormatCents(gm.xianjin()));
      }
      SendEvent(w, kDiveEvent, DiveEventParams(gm, true));
      gm.showUnderSeaBottle = false;
      continue;
    }
    switch (f->type) {
      case Fish::fishType::fish:
        total += f->price;
        break;
      case Fish::fishType::ticket:
        // A full stack gets no new ticket, yet the catch still counts as a ticket for the panel and
        // the flight.
        if (TicketCount(gm) <= rewards::kMaxTicketsBeforeCatch) {
          AddOneTicket(gm);
        }
        gm.set_isTicket(true);
        break;
      case Fish::fishType::haixing:
        gm.isHaixing = true;
        break;
    }
  }
  // The flag, not this dive's catch, decides: it stays set while a bottle waits on its panel.
  if (!gm.diaodaoping) {
    SendEvent(w, kDiveEvent, DiveEventParams(gm, false));
    gm.showUnderSeaBottle = false;
  }
  return total;
}

// The ascent stops; the hook and its counter leave the screen.
void HideDive(GameManager& gm) {
  gm.start = false;
  if (GamingControl* display = gm.gc.get()) {
    display->gameObject().SetActive(false);
  }
  platform::SetActiveIfAny(gm.yugou, false);
  PlaySound(kSoundDiveEnd);
}

// The catch spreads out in a row below the surface, each fish sending its coins up as a pop-up.
void FanOutCatch(GameManager& gm, const CatchList& catchList) {
  platform::World& w = gm.world();
  platform::GameObject* view = gm.mainCam.get();
  auto* tweens = w.Service<platform::TweenSystem>();
  for (size_t k = 0; k < catchList.size(); ++k) {
    platform::GameObject* caught = catchList[k].get();
    if (caught == nullptr) {
      continue;
    }
    Fish* f = caught->GetComponent<Fish>();
    if (f != nullptr) {
      f->SetFishPivotDefault();
    }
    if (tweens != nullptr) {
      tweens->LocalMove(*caught, {gm.tempx, kFanOutY, 0}, kFanOutSeconds);
      tweens->PunchRotation(*caught, kFanOutSpin, kFanOutSpinSeconds, kFanOutSpinVibrato, kFanOutSpinElasticity);
    }
    if (f != nullptr && f->type == Fish::fishType::fish) {
      // A missing template is logged by the world; the coins are still counted.
      if (platform::GameObject* popup = w.Instantiate("jinbi", view, true)) {
        popup->SetLocalScale(kPopupScale);
        if (auto* label = popup->GetComponentInChildren<platform::Text>(true)) {
          label->SetText(std::to_string(f->price));
        }
        popup->SetPosition(view != nullptr ? view->TransformPoint(kPopupStart) : kPopupStart);
        w.StartRoutine(gm, gm.DoJinbiEarned(popup->ref(), static_cast<int>(k)));
      }
    }
    gm.tempx = rewards::NextFanOffset(gm.tempx, gm.fudu);
  }
  PlaySound(kSoundCatchFansOut);
}

}  // namespace

void GameManager::StartSettlement() {
  if (SoundMgr::instance != nullptr && SoundMgr::instance->audiosource) {
    SoundMgr::instance->audiosource->Stop();
  }
  if (skeleton) {
    skeleton->SetAnimation(0, "zzz", false);
  }

  Yugou* hook = yg.get();
  // This dive's catch, as it came up.
  const CatchList catchList = hook != nullptr ? hook->beizhua.items() : CatchList{};
  if (hook == nullptr) {
    world().log().Error("GameManager: no hook component; the dive ends with an empty catch");
  }

  const int total = TallyCatch(*this, catchList);
  if (huodeTxt) {
    huodeTxt->SetText(std::to_string(total));
  }
  Invoke("xianshijiesuan", kPanelDelay);

  HideDive(*this);
  FanOutCatch(*this, catchList);
  world().StartRoutine(*this, jixu());
  if (platform::GameObject* view = mainCam.get()) {
    view->SetLocalPosition({0, 0, 0});
  }
}

platform::Routine GameManager::DoJinbiEarned(platform::Ref<platform::GameObject> obj, int i) {
  co_await platform::WaitSeconds(static_cast<float>(i) * kPopupSpacing);
  platform::GameObject* popup = obj.get();
  if (popup == nullptr) {
    co_return;
  }
  auto* tweens = world().Service<platform::TweenSystem>();
  if (tweens == nullptr) {
    world().Destroy(*popup);
    co_return;
  }
  tweens->LocalMove(*popup, kPopupEnd, kPopupSeconds).OnComplete([obj] {
    if (platform::GameObject* arrived = obj.get()) {
      PlaySound(kSoundPopupArrived);
      arrived->world().Destroy(*arrived);
    }
  });
}

platform::Routine GameManager::jixu() {
  co_await platform::WaitSeconds(kClearDelay);
  if (auto* tweens = world().Service<platform::TweenSystem>(); tweens != nullptr && yg) {
    for (const auto& ref : yg->beizhua) {
      if (platform::GameObject* caught = ref.get()) {
        tweens->LocalMove(*caught, kClearTo, kClearSeconds);
      }
    }
  }
  world().StartRoutine(*this, zaijixu());
  platform::SetActiveIfAny(effect, true);
}

platform::Routine GameManager::zaijixu() {
  co_await platform::WaitSeconds(kHideDelay);
  if (!yg) {
    co_return;
  }
  for (const auto& ref : yg->beizhua) {
    platform::SetActiveIfAny(ref, false);
  }
}

void GameManager::xianshijiesuan() {
  platform::SetActiveIfAny(jinbiUI, true);
  if (skeleton) {
    skeleton->SetAnimation(0, "stand", true);
  }
  platform::SetActiveIfAny(mainUI, true);
  if (Yugou* hook = yg.get()) {
    if (auto* capsule = hook->gameObject().GetComponent<platform::CapsuleCollider2D>()) {
      capsule->SetEnabled(false);
    }
  }
  if (platform::GameObject* h = yugou.get()) {
    h->SetLocalPosition(kHookRest);
  }
  if (Yugou* hook = yg.get()) {
    if (platform::GameObject* end = hook->lineend.get()) {
      end->SetLocalPosition(kLineEndRest);
    }
    if (platform::LineRenderer* l = hook->line.get()) {
      l->SetPosition(0, {0, 0, 0});
      l->SetPosition(1, {0, 0, 0});
    }
  }
  SetText();
  for (const auto& parent : {fishParent, seaParent}) {
    if (platform::GameObject* p = parent.get()) {
      // Destroy is deferred to the end of the frame, so the child list stays as it is meanwhile.
      for (platform::GameObject* child : p->children()) {
        world().Destroy(*child);
      }
    }
  }
  set_timesToShowBottle(timesToShowBottle() - 1);
  PlaySound(kSoundPanelOpen);
  platform::SetActiveIfAny(effect, false);
  // A bottle that floated this dive and was not fished up floats again straight away.
  if (showOntheSeaBottle() && !diaodaoping) {
    set_timesToShowBottle(0);
  }
}

void GameManager::ClickGetCoinButton() {
  if (!SettlementPanelOpen(*this)) {
    world().log().Error("GameManager: collect without an open settlement; nothing to credit");
    return;
  }
  platform::SetActiveIfAny(jinbiUI, false);
  Invoke("DelayGetEarnedCoin", kCreditDelay);
  CheckPing();
  Getpingzi();
  JBfeitexiao();
  if (MoneyPrizes(*this)) {
    if (isTicket()) {
      Ticketfeitexiao();
    } else if (isHaixing) {
      Hxfeitexiao();
    }
  }
  SanshiAD();
  CheckRate();
  PlaySound(kSoundCollect);
}

void GameManager::DoubleHuode() {
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    SendAdEvent(world(), kAdUnavailable, AdLayout::Standard, kCoinDoubleReward, kNonRV, "1");
  }
  if (ADMgr::instance == nullptr) {
    world().log().Error("GameManager: no ad manager; the video collect does nothing");
    return;
  }
  ADMgr::instance->ShowRewardedVideo([self = platform::RefTo(*this)] {
    if (GameManager* m = self.get()) {
      m->dbhd();
    }
  });
}

void GameManager::dbhd() {
  if (!SettlementPanelOpen(*this)) {
    world().log().Error("GameManager: video reward after the settlement was collected; nothing more to credit");
    return;
  }
  platform::SetActiveIfAny(jinbiUI, false);
  Invoke("DelayGetEarnedCoin", kCreditDelay);
  JBfeitexiao();
  if (MoneyPrizes(*this)) {
    if (isTicket()) {
      Ticketfeitexiao();
    } else if (isHaixing) {
      Hxfeitexiao();
    }
  }
  SendAdEvent(world(), kAdServed, AdLayout::Standard, kCoinDoubleReward, CashText(world()), "1");
  CheckPing();
  Getpingzi();
  CheckRate();
  SetText();
  if (TutorialRunning() && !diaodaoping) {
    TutorialAfterFirstGive();
  }
}

// The video collect pays the same as the plain one: the coin total once and the token prize once.
void GameManager::DelayGetEarnedCoin() {
  set_jinbi(jinbi() + static_cast<float>(AmountIn(huodeTxt)));
  set_daibi(daibi() + static_cast<float>(AmountIn(daibiEarnedTxt)));
}

void GameManager::Nothank() {
  // The bottle can no longer be opened; the decline button's own binding closes the panel.
  diaodaoping = false;
  const auto* ads = world().Service<platform::AdMediation>();
  if (ads != nullptr && ads->IsInterstitialReady()) {
    SendAdEvent(world(), kAdServed, AdLayout::Short, kNothanksInterAD, CashText(world()), "0");
  }
}

}  // namespace game
