// The saved profile: every getter reads the store and every setter writes it at once, so a value
// written anywhere is what the next read sees. The getters read every frame are defined inline in the
// header; they read the store again whenever a write has changed it.
#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "game/core/profile_clock.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// Flags are saved as ints and only an exact 1 reads as set: a stray 2 is "off".
bool ReadFlag(const platform::KeyValueStore& store, std::string_view key) {
  return store.GetInt(key, 0) == 1;
}
void WriteFlag(platform::KeyValueStore& store, std::string_view key, bool v) {
  // Only 1 or 0 is ever stored here, which matches the exact test for 1 in ReadFlag; a flag
  // written as another non-zero number would read back as off.
  store.SetInt(key, v ? 1 : 0);
}

}  // namespace

int GameManager::MinutesSince2020() const {
  // The game:: prefix is needed: inside the class the bare name finds this member, which takes no
  // argument, and hides the free function that converts a clock reading.
  return game::MinutesSince2020(world().Require<platform::Clock>().Now());
}

int GameManager::startTimes() const {
  return store().GetInt("startTimes", 0);
}
void GameManager::set_startTimes(int v) {
  store().SetInt("startTimes", v);
}

void GameManager::set_Tili(int v) {
  store().SetInt("tili", v);
}

void GameManager::set_isWaitingAddTili(bool v) {
  WriteFlag(store(), "isWaitingAddTili", v);
}

// Absent, the refill moment reads as now, so a countdown flag left without its moment refills at once.
std::string GameManager::waitedAddTiliTimespan() const {
  // The fallback text is built before the store is asked, so every call reads the clock and
  // formats a date even when a moment is saved. StaminaClock peeks at the key instead.
  return store().GetText("waitedAddTiliTimespan", FormatDateTime(world().Require<platform::Clock>().Now()));
}
void GameManager::set_waitedAddTiliTimespan(const std::string& v) {
  store().SetText("waitedAddTiliTimespan", v);
}

// Absent, the last quit reads as now: a first start earns no offline minutes.
int GameManager::time() const {
  return store().GetInt("time", MinutesSince2020());
}
void GameManager::set_time(int v) {
  store().SetInt("time", v);
}

void GameManager::set_lixianshouyi(int v) {
  store().SetInt("lixian", v);
}

void GameManager::set_fishLevel(int v) {
  store().SetInt("fishlv", v);
}

void GameManager::set_jinbi(float v) {
  store().SetFloat("jinbi", v);
  if (jinbiTxt) {
    jinbiTxt->SetText(FormatGeneral(v));
  }
}

void GameManager::set_xianjin(float v) {
  store().SetFloat("xianjin", v);
  if (xianjinTxt) {
    xianjinTxt->SetText(FormatCents(v));
  }
}

void GameManager::set_daibi(float v) {
  store().SetFloat("daibi", v);
  if (daibiTxt) {
    daibiTxt->SetText(FormatGeneral(v));
  }
}

void GameManager::set_LineDistance(int v) {
  store().SetInt("linedistance", v);
}

void GameManager::set_HookNumber(int v) {
  store().SetInt("hooknumber", v);
}

int GameManager::beRateTimes() const {
  return store().GetInt("berate", 4);
}
void GameManager::set_beRateTimes(int v) {
  store().SetInt("berate", v);
}

bool GameManager::isShowGGLbtn() const {
  return ReadFlag(store(), "isShowGGLbtn");
}
void GameManager::set_isShowGGLbtn(bool v) {
  WriteFlag(store(), "isShowGGLbtn", v);
}

bool GameManager::hasGGLtutorial() const {
  return ReadFlag(store(), "hasGGLtutorial");
}
void GameManager::set_hasGGLtutorial(bool v) {
  WriteFlag(store(), "hasGGLtutorial", v);
}

int GameManager::timesToShowBottle() const {
  // With the default of 2 a new profile does not meet the check for exactly 1 in OnStart, so its
  // first start leaves the count alone.
  return store().GetInt("pltimes", 2);
}
void GameManager::set_timesToShowBottle(int v) {
  store().SetInt("pltimes", v);
}

bool GameManager::showOntheSeaBottle() const {
  return ReadFlag(store(), "isping");
}
void GameManager::set_showOntheSeaBottle(bool v) {
  WriteFlag(store(), "isping", v);
}

int GameManager::shici() const {
  return store().GetInt("shici", 10);
}
void GameManager::set_shici(int v) {
  store().SetInt("shici", v);
}

int GameManager::haixingTimes() const {
  return store().GetInt("haixingTimes", 50);
}
void GameManager::set_haixingTimes(int v) {
  store().SetInt("haixingTimes", v);
}

int GameManager::toShowTicketTimes() const {
  return store().GetInt("toShowTicketTimes", 0);
}
void GameManager::set_toShowTicketTimes(int v) {
  store().SetInt("toShowTicketTimes", v);
}

bool GameManager::isTicket() const {
  return ReadFlag(store(), "haveTicket");
}
void GameManager::set_isTicket(bool v) {
  WriteFlag(store(), "haveTicket", v);
}

bool GameManager::shiB() const {
  return ReadFlag(store(), "shiB");
}
void GameManager::set_shiB(bool v) {
  WriteFlag(store(), "shiB", v);
}

bool GameManager::isShowTicketUnderSea() const {
  // Both defaults allow a ticket: an absent count reads 0 and an absent flag reads false, so a new
  // profile gets true. A count below zero passes as well.
  return toShowTicketTimes() <= 0 && !isTicket();
}

int GameManager::stage(int fallback) const {
  // The fallback comes from the caller. StartGame passes 0 and stores the result plus one, so the
  // first dive is saved as stage 1.
  return store().GetInt("stage", fallback);
}

}  // namespace game
