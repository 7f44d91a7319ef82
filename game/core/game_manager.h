#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/core/label_watch.h"
#include "game/core/store_watch.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"

namespace platform {
class Image;
class SkeletonAnimation;
class Text;
}  // namespace platform

namespace game {

class GamingControl;
class GGL_Manager;
class Yugou;

// The hub of the main scene. It hosts the saved profile, the start-up, the frame loop with the
// stamina clock, the main-screen counters and the start of a dive, plus the operations of the
// features built on it. Its implementation, and its registration with the scene, are split by
// feature; game/core knows no feature, only the declarations here:
//   game_manager.cpp            start-up, frame loop, stamina clock, counters, dive start, quit
//   game_manager_profile.cpp    the saved properties
//   upgrades.cpp                cost tables and the two upgrades
//   game_manager_seams.cpp      calls into features that are not in the game yet
//   game_manager_types.cpp      the core's fields and operations; each feature Extends them below
//   game/dive/dive_flow.cpp     hook and counter made ready, descent, hook speed and ascent
//   game/dive/sea_population.cpp  the dive's fish and bubbles
//   game/dive/dive_types.cpp      the dive's fields (view, hook, sea, ascent state)
//   game/rewards/settlement.cpp   the end of a dive and the settlement panel
//   game/rewards/fly_effects.cpp  icons flying to the counters
//   game/rewards/rewards_types.cpp  the settlement's fields and operations
//   game/rewards/stamina_topup.cpp  one stamina point for a rewarded video
//   game/rewards/rating.cpp         the rating prompt and the store page
//   game/rewards/offers_types.cpp   the top-up's and the prompt's fields and operations
//   game/ads/launch_event.cpp     the start event
//   game/ads/settlement_ads.cpp   the interstitial after a plain collect
//   game/ads/ads_types.cpp        the interstitial's operations
//   game/scratch/ggl_flow.cpp     the scratch card's prizes, payouts, lock, tickets and buttons
//   game/scratch/scratch_types.cpp  the scratch card's fields and operations
//   game/rewards/cash_reward.cpp  the cash-reward panel's claim
//   game/bottles/bottle_scheduler.cpp  the countdown to the next floating bottle
//   game/bottles/bottle_pickup.cpp     the bottle under the sea, its panel and its cash; tickets
//                                      and starfish under the sea
//   game/bottles/bottles_types.cpp     the bottles' fields and operations
//   game/onboarding/tutorial_calls.cpp  the calls into the tutorial
class GameManager : public platform::Component {
 public:
  // Lifecycle.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnQuit() override;

  // --- Saved profile. Every setter writes the store at once and every getter answers what it holds.
  // The getters that the frame loop, the counters and the upgrade buttons read every frame are
  // inline and keep what they read until a write changes the store. ---
  [[nodiscard]] int startTimes() const;
  void set_startTimes(int v);
  [[nodiscard]] int Tili() const { return read_.tili.Get(store(), "tili", 50); }
  void set_Tili(int v);
  [[nodiscard]] bool isWaitingAddTili() const { return read_.waitingAddTili.Get(store(), "isWaitingAddTili", 0) == 1; }
  void set_isWaitingAddTili(bool v);
  [[nodiscard]] std::string waitedAddTiliTimespan() const;
  void set_waitedAddTiliTimespan(const std::string& v);
  [[nodiscard]] int time() const;
  void set_time(int v);
  [[nodiscard]] int lixianshouyi() const { return read_.lixian.Get(store(), "lixian", 0); }
  void set_lixianshouyi(int v);
  [[nodiscard]] int fishLevel() const { return read_.fishlv.Get(store(), "fishlv", 1); }
  void set_fishLevel(int v);
  [[nodiscard]] float jinbi() const { return read_.jinbi.Get(store(), "jinbi", 0.0F); }
  void set_jinbi(float v);  // also refreshes the coin counter
  [[nodiscard]] float xianjin() const { return read_.xianjin.Get(store(), "xianjin", 0.0F); }
  void set_xianjin(float v);  // also refreshes the cash counter
  [[nodiscard]] float daibi() const { return read_.daibi.Get(store(), "daibi", 0.0F); }
  void set_daibi(float v);  // also refreshes the token counter
  [[nodiscard]] int LineDistance() const { return read_.linedistance.Get(store(), "linedistance", 30); }
  void set_LineDistance(int v);
  [[nodiscard]] int HookNumber() const { return HookNumber(store()); }
  // The same, from a store the caller has already looked up (the frame's steps share one).
  [[nodiscard]] int HookNumber(const platform::KeyValueStore& profile) const {
    return read_.hooknumber.Get(profile, "hooknumber", 3);
  }
  void set_HookNumber(int v);
  [[nodiscard]] int beRateTimes() const;
  void set_beRateTimes(int v);
  [[nodiscard]] bool isShowGGLbtn() const;
  void set_isShowGGLbtn(bool v);
  [[nodiscard]] bool hasGGLtutorial() const;
  void set_hasGGLtutorial(bool v);
  [[nodiscard]] int timesToShowBottle() const;
  void set_timesToShowBottle(int v);
  [[nodiscard]] bool showOntheSeaBottle() const;
  void set_showOntheSeaBottle(bool v);
  [[nodiscard]] int shici() const;
  void set_shici(int v);
  [[nodiscard]] int haixingTimes() const;
  void set_haixingTimes(int v);
  [[nodiscard]] int toShowTicketTimes() const;
  void set_toShowTicketTimes(int v);
  [[nodiscard]] bool isTicket() const;
  void set_isTicket(bool v);
  [[nodiscard]] bool shiB() const;
  void set_shiB(bool v);
  // True when the next dive may place a ticket under the sea.
  [[nodiscard]] bool isShowTicketUnderSea() const;
  // "stage", read and written directly: dives begun.
  [[nodiscard]] int stage(int fallback = 0) const;

  // --- Game core ---
  void SetText();
  void StartGame();
  void Xianshiyugou();

  // --- Upgrades ---
  void SetCost();
  platform::Routine ReadLine(std::string path);
  platform::Routine ReadHook(std::string path);
  void UpLine();
  void UpHook();
  // The cost of the next level, or nothing when the table has no entry for it.
  [[nodiscard]] const int* NextLineCost() const;
  [[nodiscard]] const int* NextHookCost() const;

  // --- Dive ---
  // The dive's display shows the hooks used of the hooks there are; the hook starts empty.
  void ReadyTheHook();
  void StartDescent();
  void PopulateSea(int lineDistance);
  void HookSpeedStep(const platform::KeyValueStore& profile);
  void AscentStep();

  // --- Settlement ---
  void StartSettlement();
  platform::Routine DoJinbiEarned(platform::Ref<platform::GameObject> obj, int i);
  platform::Routine jixu();
  platform::Routine zaijixu();
  void xianshijiesuan();
  void ClickGetCoinButton();
  void DoubleHuode();
  void dbhd();
  void DelayGetEarnedCoin();
  void Nothank();

  // --- Fly-to-counter effects ---
  void JBfeitexiao();
  void XJfeitexiao();
  void Hxfeitexiao();
  void Ticketfeitexiao();

  // --- Stamina top-up and rating prompt ---
  void Jiatili();
  void jtl();  // the video's reward: one stamina point
  void CheckRate();
  void CloseRate();
  void OpenRateURL();

  // --- Analytics ---
  void ReportLaunch();  // the start event, right after the start was counted

  // --- Interstitial after a plain collect ---
  void SanshiAD();
  void ssad();

  // --- Scratch card ---
  void RegistGGL();
  void HideGGLBg();
  void UpdateGGLtimes();
  // The ticket count on the scratch button, read from `profile` (`store()`), written when it changed.
  void ShowTicketCount(const platform::KeyValueStore& profile);
  // Chooses the next card's prize and big prize and deals it.
  void SetGGL();
  void GGLALLIconShowFinished();
  void OnGGLRewardClose();
  void OnGGLDoubleReward();
  void OnBtnLock();
  void OnBtnNoTicket();
  void ShowInter();
  // The payouts of a finished card: wait, credit `reward`, run `action`, deal the next card.
  platform::Routine GGLGetRewardCoin(float reward, std::function<void()> action);
  platform::Routine GGLGetRewardToken(float reward, std::function<void()> action);
  platform::Routine GGLGetRewardXianjin(float reward, std::function<void()> action);

  // --- Cash rewards ---
  void ZengjiaXianjin();
  void zjxjAction();
  void zjsb();

  // --- Drift bottles ---
  // Decides whether a bottle floats on the surface and draws the countdown to the next one.
  void CheckPing();
  // Opens the bottle panel when the last dive brought the bottle up.
  void Getpingzi();
  // Lays the opened bottle near the bottom of the line at a dive start.
  void PlaceUnderSeaBottle();
  // Pays a fished up bottle: draws its cash and shows it on the cash-reward panel.
  void TapPiaoliuping();
  // Lays a scratch ticket or a starfish under the sea at a dive start.
  void ShowTicketOrHaixingUnderSea();
  // The floating bottle's button sets it when the bottle is opened.
  void set_showUnderSeaBottle(bool v) { showUnderSeaBottle = v; }

  // --- Tutorial: whether it still runs, the step after a cash reward or a collect, the scratch hint ---
  [[nodiscard]] bool TutorialRunning() const;
  void TutorialAfterFirstGive();
  void TutorialGGL();
  // The tutorial's current step, 0 while there is no tutorial; and its step when a bottle floats.
  [[nodiscard]] int TutorialStep() const;
  void TutorialForth();

  // --- Scene references: dive ---
  platform::Ref<platform::GameObject> mainCam;  // the view; its local y is the view offset
  platform::Ref<platform::GameObject> yugou;
  platform::Ref<Yugou> yg;
  platform::Ref<GamingControl> gc;
  platform::Ref<platform::GameObject> fishParent;
  platform::Ref<platform::GameObject> seaParent;
  platform::Ref<platform::GameObject> effect;
  platform::Ref<platform::SkeletonAnimation> skeleton;

  // --- Scene references: main screen ---
  platform::Ref<platform::GameObject> mainUI;
  platform::Ref<platform::Text> LineTxt;
  platform::Ref<platform::Text> HookTxt;
  platform::Ref<platform::Text> linecost;
  platform::Ref<platform::Text> hookcost;
  platform::Ref<platform::Text> jinbiTxt;
  platform::Ref<platform::Text> xianjinTxt;
  platform::Ref<platform::Text> daibiTxt;
  platform::Ref<platform::Text> tiliTxt;
  platform::Ref<platform::Image> tilijindu;
  platform::Ref<platform::Text> shijian;
  platform::Ref<platform::Text> jiatilishijian;
  platform::Ref<platform::GameObject> gglBtn;
  platform::Ref<platform::Text> GGLtimesText;

  // --- Scene references: panels of the rewards, bottles and scratch card ---
  platform::Ref<platform::GameObject> jinbiUI;
  platform::Ref<platform::Text> huodeTxt;
  platform::Ref<platform::Text> daibiEarnedTxt;
  platform::Ref<platform::GameObject> ping;
  platform::Ref<platform::GameObject> shuixiaping;
  platform::Ref<platform::GameObject> plpUI;
  platform::Ref<platform::GameObject> plpgetUI;
  platform::Ref<platform::Text> plpxianjinTxt;
  platform::Ref<platform::Text> dangqianxianjintext;
  platform::Ref<platform::GameObject> guanggaojiatiliPanel;
  platform::Ref<platform::GameObject> RateUsUI;
  platform::Ref<platform::GameObject> tip;
  platform::Ref<platform::GameObject> jbFeiDestination;
  platform::Ref<platform::GameObject> xjFeiDestination;
  platform::Ref<platform::GameObject> hxFeiDestination;
  platform::Ref<platform::GameObject> ticketFeiDestination;
  platform::Ref<GGL_Manager> gglMgr;
  std::string daibiSprite;
  std::string jinbiSprite;
  std::string xjSprite;

  // --- Run-time state (not saved) ---
  std::map<int, int> lineDic;
  std::map<int, int> hookDic;
  int mytime = 0;              // minutes from 1 January 2020 to this start-up
  bool start = false;          // the ascent is running
  float speed = 20;            // view offset units per frame of the ascent
  bool dancishengying = true;  // the hooks-full sound is armed
  float tempx = 0;             // fan-out offset of the next caught object at the dive's end
  int fudu = 60;               // fan-out step
  bool isHaixing = false;
  bool diaodaoping = false;
  bool showUnderSeaBottle = false;
  float tempRewardValue = 0;
  std::string type;

 private:
  // The fish level is the line's length in tens of metres. Both this and the stamina clock are given
  // the profile the frame reads, `store()`.
  void SyncFishLevel(platform::KeyValueStore& profile);
  // The fish level checked again after a write. Out of line, as StaminaAfterWrite is below.
  [[gnu::noinline]] void SyncFishLevelAfterWrite(platform::KeyValueStore& profile);
  void StaminaClock(platform::KeyValueStore& profile);
  // The stamina clock in a frame after a write: the bar, the flag and the refill moment read again.
  // Out of line, so that the frames without a write do not pay for what it keeps in registers.
  [[gnu::noinline]] void StaminaAfterWrite(platform::KeyValueStore& profile);
  // The scratch card's payout of a prize kind ("jinbi", "daibi", "xianjin"), paid into the board.
  void StartGGLPayout(const std::string& kind, float reward);
  platform::Routine GGLPayout(std::string kind, float reward, std::function<void()> action);
  // Reads the cash-reward panel's amount and adds it to the cash balance.
  void CreditPanelCash();
  // The refill moment the profile holds, or `moment` left as it is when it holds none. A text that
  // does not parse reads as the earliest moment.
  void StoredRefillMoment(platform::LocalTime& moment);
  // Whether the countdown texts show the time left at `now` until `refillSeconds`, as last written
  // and untouched since: CountDownTo would then change nothing.
  [[nodiscard]] bool ShowsCountdownAt(int64_t refillSeconds, platform::LocalTime now);
  // Whether nothing has written the countdown texts since they were last seen showing the countdown.
  // While no text has changed anywhere and the manager holds the same two labels, nothing has; else
  // their versions tell, and texts found untouched are seen again as of now.
  [[nodiscard]] bool CountdownTextsUntouched();
  [[nodiscard]] bool CountdownVersionsUntouched();
  // Fills the bar once `refillSeconds` has come, else shows the time left until then.
  void CountDownTo(int64_t refillSeconds, platform::LocalTime now);
  // Writes the countdown texts for `seconds` left, unless they already show it.
  void ShowCountdown(int64_t seconds);
  // Inline: the profile's fields are read through it a dozen times a frame.
  [[nodiscard]] platform::KeyValueStore& store() const { return world().Require<platform::KeyValueStore>(); }
  [[nodiscard]] int MinutesSince2020() const;

  // What the stamina clock last wrote: the countdown changes once a second, not once a frame. The
  // texts' versions tell whether anything else has written them since; the labels and the count of
  // text changes, as of the last frame they were seen untouched, spare asking them.
  struct CountdownShown {
    int64_t seconds = -1;
    uint64_t captionVersion = 0;
    uint64_t digitsVersion = 0;
    platform::ObjectHandle caption;
    platform::ObjectHandle digits;
    uint64_t textChanges = 0;
  };
  CountdownShown countdownShown_;
  // The ticket count the scratch button's counter was last seen showing: it is written out again
  // only when the count or the counter changes.
  int ticketsShown_ = 0;
  LabelWatch ticketsLabel_;
  // Whether the frame's ticket count would change nothing: the same board and counter as when the
  // frame last showed it, no write to `profile` and no text changed anywhere since. The count is
  // then the same, and the counter still shows it, or is still gone.
  [[nodiscard]] bool TicketCountAsLastShown(const platform::KeyValueStore& profile) const;
  // Shows the count and remembers what the frame showed it from.
  void ShowTicketCountOfFrame(const platform::KeyValueStore& profile);
  struct TicketCountShown {
    platform::ObjectHandle board;
    platform::ObjectHandle counter;
    StoreWatch profile;  // never seen at first: the first frame shows the count
    uint64_t textChanges = 0;
  };
  TicketCountShown ticketCountShown_;
  // The profile's values read every frame, as the getters last read them. Mutable: a getter is a
  // read of the store, and keeping what it read changes nothing the game sees.
  struct EveryFrameReads {
    StoredValue<int> tili;
    StoredValue<int> waitingAddTili;  // a flag: only an exact 1 is set
    StoredValue<int> lixian;
    StoredValue<int> fishlv;
    StoredValue<float> jinbi;
    StoredValue<float> xianjin;
    StoredValue<float> daibi;
    StoredValue<int> linedistance;
    StoredValue<int> hooknumber;
  };
  mutable EveryFrameReads read_;
  // The refill moment as last read, and the text it was parsed from: read again after every write,
  // parsed again only when the text changed.
  struct RefillRead {
    StoreWatch read;
    bool present = false;
    bool parsed = false;  // `moment` holds what `text` says
    std::string text;
    platform::LocalTime moment;
  };
  RefillRead refill_;
  StoreWatch fishLevelSynced_;
  StoreWatch waitingCleared_;  // the refill flag cleared by a full bar, as of this store
  // The refill moment of a bar found short of full, as of the store the stamina clock last read it
  // from.
  struct Refilling {
    StoreWatch watch;
    int64_t seconds = 0;
  };
  Refilling refilling_;
};

// The scene's game manager, found by type; null when the scene has none.
GameManager* FindGameManager(platform::World& world);

}  // namespace game
