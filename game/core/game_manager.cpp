// The game manager's own core: start-up, the frame loop with the stamina clock, the main-screen
// counters, the start of a dive and the quit.
#include "game/core/game_manager.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/core/cost_table.h"
#include "game/core/number_format.h"
#include "game/core/profile_clock.h"
#include "game/core/sound_mgr.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr int kFullTili = 50;
constexpr int64_t kRefillMillis = 5LL * 60 * 60 * 1000;
constexpr const char* kFullCountdown = "00:00:00";

void SetTextIfAny(const platform::Ref<platform::Text>& text, std::string_view value) {
  if (text) {
    text->SetText(value);
  }
}

std::string TiliText(int tili) {
  return std::to_string(tili) + "/50";
}

// "Return to full in hh:mm:ss" on the caption, the digits alone on the other label; hours may run
// past two digits. Out of line: the countdown is checked every frame but written once a second, so
// the check should not pay for the buffer and the calls of the write.
[[gnu::noinline]] void WriteCountdownTexts(int64_t seconds, platform::Text* caption, platform::Text* digits) {
  constexpr std::string_view kCaption = "Return to full in ";
  std::array<char, 64> text{};
  std::copy(kCaption.begin(), kCaption.end(), text.begin());
  const size_t length = WriteCountdown(seconds, std::span<char>(text).subspan(kCaption.size()));
  const std::string_view line(text.data(), kCaption.size() + length);
  if (caption != nullptr) {
    caption->SetText(line);
  }
  if (digits != nullptr) {
    digits->SetText(line.substr(kCaption.size()));
  }
}

}  // namespace

GameManager* FindGameManager(platform::World& world) {
  return world.FindSingle<GameManager>();
}

void GameManager::OnCreate() {
  // Nothing to take at creation: every reference comes from the scene and the profile lives in the
  // store, so the start-up below runs once all components of the scene exist.
}

void GameManager::OnStart() {
  // The game writes no log line from here on; the deep-link callback switches it on for its own.
  world().log().SetEnabled(false);
  set_startTimes(startTimes() + 1);
  ReportLaunch();
  showUnderSeaBottle = false;
  if (skeleton) {
    skeleton->SetAnimation(0, "stand", true);
  }
  platform::SetActiveIfAny(yugou, false);
  SetCost();
  Invoke("SetText", 0.2F);

  // A clock set back between a quit and this start makes the increment negative; the count then
  // goes down by that much. A profile that never quit counts its last quit as this very moment, read
  // from the same clock reading: a second read could fall in the next minute and start a new player
  // at -1.
  mytime = MinutesSince2020();
  const int lastQuit = store().GetInt("time", mytime);
  // In 64 bits: a clock that jumped millennia must not wrap the count round to the other sign.
  set_lixianshouyi(SavedCount(int64_t{lixianshouyi()} + mytime - lastQuit));

  platform::SetActiveIfAny(gglBtn, isShowGGLbtn());
  // A bottle one dive away at start-up floats at once.
  if (timesToShowBottle() == 1) {
    set_timesToShowBottle(0);
  }
  CheckPing();
  RegistGGL();
  Invoke("HideGGLBg", 0.1F);
}

void GameManager::OnFrame() {
  // Looked up once a frame: the ticket counter, the fish level, the stamina clock and the hook speed
  // all read it.
  platform::KeyValueStore& profile = store();
  if (!TicketCountAsLastShown(profile)) {
    ShowTicketCountOfFrame(profile);
  }
  SyncFishLevel(profile);
  StaminaClock(profile);
  HookSpeedStep(profile);
  if (start) {
    AscentStep();
  }
}

bool GameManager::TicketCountAsLastShown(const platform::KeyValueStore& profile) const {
  return ticketCountShown_.textChanges == platform::Text::ChangesAnywhere() &&
         ticketCountShown_.profile.Unchanged(profile) && gglMgr.handle() == ticketCountShown_.board &&
         GGLtimesText.handle() == ticketCountShown_.counter;
}

void GameManager::ShowTicketCountOfFrame(const platform::KeyValueStore& profile) {
  ShowTicketCount(profile);
  ticketCountShown_.board = gglMgr.handle();
  ticketCountShown_.counter = GGLtimesText.handle();
  ticketCountShown_.profile.Saw(profile);
  ticketCountShown_.textChanges = platform::Text::ChangesAnywhere();
}

void GameManager::SyncFishLevel(platform::KeyValueStore& profile) {
  // Both levels are stored: they can only fall out of step after a write.
  if (!fishLevelSynced_.Unchanged(profile)) {
    SyncFishLevelAfterWrite(profile);
  }
}

void GameManager::SyncFishLevelAfterWrite(platform::KeyValueStore& profile) {
  const int level = LineDistance() / 10;
  if (fishLevel() != level) {
    set_fishLevel(level);
  }
  fishLevelSynced_.Saw(profile);
}

namespace {

uint64_t VersionOf(const platform::Text* text) {
  return text != nullptr ? text->version() : 0;
}

}  // namespace

// Inline: the stamina clock asks it every frame, and nearly always hears yes.
[[gnu::always_inline]] inline bool GameManager::ShowsCountdownAt(int64_t refillSeconds, platform::LocalTime now) {
  const int64_t remaining = (refillSeconds - now.seconds) * 1000 - now.millis;
  return remaining > 0 && remaining / 1000 == countdownShown_.seconds && CountdownTextsUntouched();
}

[[gnu::always_inline]] inline bool GameManager::CountdownTextsUntouched() {
  if (countdownShown_.textChanges == platform::Text::ChangesAnywhere() && shijian.handle() == countdownShown_.caption &&
      jiatilishijian.handle() == countdownShown_.digits) {
    return true;
  }
  return CountdownVersionsUntouched();
}

bool GameManager::CountdownVersionsUntouched() {
  if (VersionOf(shijian.get()) != countdownShown_.captionVersion ||
      VersionOf(jiatilishijian.get()) != countdownShown_.digitsVersion) {
    return false;
  }
  countdownShown_.caption = shijian.handle();
  countdownShown_.digits = jiatilishijian.handle();
  countdownShown_.textChanges = platform::Text::ChangesAnywhere();
  return true;
}

void GameManager::StaminaClock(platform::KeyValueStore& profile) {
  // Between writes only the clock moves: the bar, the flag and the refill moment are as they were,
  // and for the rest of the countdown's second its texts too, unless something else wrote them.
  if (refilling_.watch.Unchanged(profile)) {
    const platform::LocalTime now = world().Require<platform::Clock>().Now();
    if (!ShowsCountdownAt(refilling_.seconds, now)) {
      CountDownTo(refilling_.seconds, now);
    }
    return;
  }
  StaminaAfterWrite(profile);
}

void GameManager::StaminaAfterWrite(platform::KeyValueStore& profile) {
  if (Tili() >= kFullTili) {
    SetTextIfAny(shijian, "");
    SetTextIfAny(jiatilishijian, kFullCountdown);
    // Cleared once: the flag stays cleared until a write changes the profile.
    if (!waitingCleared_.Unchanged(profile)) {
      set_isWaitingAddTili(false);
      waitingCleared_.Saw(profile);
    }
    return;
  }
  const platform::LocalTime now = world().Require<platform::Clock>().Now();
  // The refill moment is fixed when the bar first drops; later dives and top-ups do not move it.
  if (!isWaitingAddTili()) {
    set_isWaitingAddTili(true);
    const int64_t refillMillis = now.seconds * 1000 + now.millis + kRefillMillis;
    set_waitedAddTiliTimespan(FormatDateTime({refillMillis / 1000, 0}));
  }
  // An absent moment reads as now (its default), to the second.
  platform::LocalTime refill{now.seconds, 0};
  StoredRefillMoment(refill);
  refilling_.seconds = refill.seconds;
  refilling_.watch.Saw(profile);
  CountDownTo(refill.seconds, now);
}

void GameManager::CountDownTo(int64_t refillSeconds, platform::LocalTime now) {
  const int64_t remaining = (refillSeconds - now.seconds) * 1000 - now.millis;
  if (remaining <= 0) {
    // The flag stays set until the full bar clears it on the next frame.
    set_Tili(kFullTili);
    SetTextIfAny(shijian, "");
    SetTextIfAny(jiatilishijian, kFullCountdown);
    SetText();
    return;
  }
  ShowCountdown(remaining / 1000);
}

void GameManager::StoredRefillMoment(platform::LocalTime& moment) {
  platform::KeyValueStore& profile = store();
  if (!refill_.read.Unchanged(profile)) {
    // Read in place: this runs after every write while the bar refills, and must not allocate.
    std::string_view stored;
    refill_.present = profile.PeekText("waitedAddTiliTimespan", stored);
    if (refill_.present && (!refill_.parsed || stored != refill_.text)) {
      refill_.text.assign(stored);
      refill_.parsed = true;
      if (!ParseDateTime(stored, refill_.moment)) {
        refill_.moment = EarliestDateTime();
      }
    }
    refill_.read.Saw(profile);
  }
  if (refill_.present) {
    moment = refill_.moment;
  }
}

void GameManager::ShowCountdown(int64_t seconds) {
  platform::Text* caption = shijian.get();
  platform::Text* digits = jiatilishijian.get();
  const uint64_t captionVersion = caption != nullptr ? caption->version() : 0;
  const uint64_t digitsVersion = digits != nullptr ? digits->version() : 0;
  if (seconds == countdownShown_.seconds && captionVersion == countdownShown_.captionVersion &&
      digitsVersion == countdownShown_.digitsVersion) {
    return;
  }
  WriteCountdownTexts(seconds, caption, digits);
  countdownShown_ = {seconds,          VersionOf(caption),      VersionOf(digits),
                     shijian.handle(), jiatilishijian.handle(), platform::Text::ChangesAnywhere()};
}

void GameManager::SetText() {
  SetTextIfAny(LineTxt, std::to_string(LineDistance()) + "m");
  SetTextIfAny(HookTxt, std::to_string(HookNumber()));
  SetTextIfAny(jinbiTxt, FormatGeneral(jinbi()));
  SetTextIfAny(xianjinTxt, FormatCents(xianjin()));
  SetTextIfAny(daibiTxt, FormatGeneral(daibi()));
  SetTextIfAny(linecost, CostLabel(lineDic, LineDistance() + 10));
  SetTextIfAny(hookcost, CostLabel(hookDic, HookNumber() + 1));
  const int tili = Tili();
  SetTextIfAny(tiliTxt, TiliText(tili));
  if (tilijindu) {
    tilijindu->fillAmount = static_cast<float>(tili) / kFullTili;
  }
}

void GameManager::StartGame() {
  const int tili = Tili();
  // Stamina is the only gate on a dive; without it the button does nothing at all.
  if (tili < 1) {
    return;
  }
  platform::SetActiveIfAny(mainUI, false);
  set_Tili(tili - 1);
  const int n = stage(0) + 1;
  world().log().Info("current Stage  :  " + std::to_string(n));
  store().SetInt("stage", n);
  const int left = Tili();
  SetTextIfAny(tiliTxt, TiliText(left));
  if (tilijindu) {
    tilijindu->fillAmount = static_cast<float>(left) / kFullTili;
  }
  PopulateSea(LineDistance());
  StartDescent();
  platform::SetActiveIfAny(ping, false);
  PlaceUnderSeaBottle();
  if (timesToShowBottle() == 0) {
    PlaySound(2);
  }
  if (skeleton) {
    skeleton->SetAnimation(0, "attack_1", false);
  }
  PlaySound(7);
  ShowTicketOrHaixingUnderSea();
  Invoke("Xianshiyugou", 0.7F);
  ReadyTheHook();
}

void GameManager::Xianshiyugou() {
  platform::SetActiveIfAny(yugou, true);
  PlaySound(11);
}

void GameManager::OnQuit() {
  set_time(MinutesSince2020());
}

}  // namespace game
