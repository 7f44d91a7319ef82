// The bottle scheduler as GameManager runs it: after how many dives the next drift bottle floats.
#include <string>

#include "game/bottles/bottle_rules.h"
#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {

constexpr int kTutorialFirstBottle = 1;
constexpr int kTutorialSecondBottle = 3;

}  // namespace

void GameManager::CheckPing() {
  platform::Log& log = world().log();
  // Read straight from the store, where an absent count is 0, not the model's full day: the daily
  // reset has stored it before the first check of a run.
  if (store().GetInt("EveryDayPingzicishu", 0) <= 0) {
    // Today's bottles are used up: the bottle floats at once, shown empty by the daily cap.
    set_timesToShowBottle(0);
  }
  log.Info("检测瓶子次数" + std::to_string(timesToShowBottle()) + "次");
  if (timesToShowBottle() != 0) {
    set_showOntheSeaBottle(false);
    log.Info("jinrudaozhe");
    // A settlement may have lowered a countdown below 0; the bottle is then one dive away.
    if (timesToShowBottle() < 0) {
      set_timesToShowBottle(1);
    }
  } else {
    set_showOntheSeaBottle(true);
    auto* random = world().Service<platform::Random>();
    if (random != nullptr) {
      set_timesToShowBottle(bottles::DrawCountdown(xianjin(), *random));
    } else {
      log.EngineError("GameManager: no random numbers; the next bottle is drawn at the band's low end");
      set_timesToShowBottle(bottles::CountdownBandFor(xianjin()).lo);
    }
    // A new money-mode player gets the next bottle one dive away, ten times in all.
    if (shiB() && shici() >= 1) {
      log.Info("cishudayu0");
      set_timesToShowBottle(1);
      set_shici(shici() - 1);
      log.Info(std::to_string(shici()));
    }
  }
  log.Info("还剩几次给瓶子" + std::to_string(timesToShowBottle()));

  if (!showOntheSeaBottle()) {
    platform::SetActiveIfAny(ping, false);
    return;
  }
  platform::SetActiveIfAny(ping, true);
  if (TutorialRunning()) {
    const int step = TutorialStep();
    if (step == kTutorialFirstBottle) {
      TutorialAfterFirstGive();
    } else if (step == kTutorialSecondBottle) {
      TutorialForth();
    }
  }
}

}  // namespace game
