#include "game/money/deep_link.h"

#include "game/ads/analytics_events.h"
#include "game/core/game_manager.h"
#include "game/onboarding/tutorial.h"
#include "platform/bridge/deep_link_host.h"
#include "platform/bridge/host_bridge.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"

namespace game {

platform::KeyValueStore& DeepLink::store() const {
  return world().Require<platform::KeyValueStore>();
}

void DeepLink::OnCreate() {
  // The receiver is meant to outlive scene changes; the game has one scene and never leaves it, so
  // there is nothing to mark.
}

void DeepLink::OnStart() {
  if (auto* bridge = world().Service<platform::HostBridge>()) {
    if (platform::HostClass* host = bridge->CreateClass(platform::DeepLinkHost::kClassName)) {
      host->CallStatic("start", {gameObject().name()});
    }
  }
  world().StartRoutine(*this, CheckAB());
}

platform::Routine DeepLink::CheckAB() {
  for (int i = 0; i < kPolls; ++i) {
    co_await platform::WaitSeconds(kPollSeconds);
    world().log().Info("1");
    if (!abcanshu().empty()) {
      EnterMoneyMode();
      co_return;
    }
    if (i == kPolls - 1) {
      EnterPlainVariant();
    }
  }
}

void DeepLink::EnterMoneyMode() {
  platform::SetActiveIfAny(loading, false);
  GameManager* gm = FindGameManager(world());
  if (first() == 1 && gm != nullptr) {
    // "shiB" first, so that the bottle scheduled right away already sees money mode.
    gm->set_shiB(true);
    gm->set_timesToShowBottle(0);
    gm->CheckPing();
    set_first(0);
  }
  platform::SetActiveIfAny(xianjin, true);
  platform::SetActiveIfAny(daibi, true);
  if (Tutorial* tutorial = Tutorial::instance) {
    tutorial->GiveFirstXianjin();
  }
}

void DeepLink::EnterPlainVariant() {
  platform::SetActiveIfAny(loading, false);
  GameManager* gm = FindGameManager(world());
  if (gm != nullptr) {
    gm->set_timesToShowBottle(kNoBottle);
  }
  platform::SetActiveIfAny(xianjin, false);
  platform::SetActiveIfAny(daibi, false);
  if (gm != nullptr) {
    gm->CheckPing();
  }
  // No bottle cash reward is free in the plain variant, should money mode come later.
  store().SetInt("pzTimes", 0);
  if (Tutorial* tutorial = Tutorial::instance) {
    tutorial->set_NeedTutorial(false);
  }
}

void DeepLink::ReceiveURI(std::string uri) {
  platform::Log& log = world().log();
  // The one line the game writes with its log switched off: on for it, off again afterwards.
  log.SetEnabled(true);
  log.Info("收到DeepLink回调" + uri);
  log.SetEnabled(false);
  SendEvent(world(), kDeepLinkOpened, {"link", uri});
}

std::string DeepLink::abcanshu() const {
  return store().GetText(kMarkerKey, "");
}

void DeepLink::set_abcanshu(std::string value) {
  if (gaican()) {
    store().SetText(kMarkerKey, value);
  }
}

int DeepLink::first() const {
  return store().GetInt(kFirstEntryKey, 1);
}

void DeepLink::set_first(int v) {
  store().SetInt(kFirstEntryKey, v);
}

bool DeepLink::gaican() const {
  return store().GetInt("gaican", 1) == 1;
}

}  // namespace game
