// The bottle pickup as GameManager runs it: the opened bottle laid under the sea at a dive start, its
// panel after the catch is collected and the cash it pays; and the tickets and starfish that share
// the sea floor with it.
#include "game/bottles/bottle_rules.h"
#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "game/rewards/settlement_rules.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr platform::Vec3 kUnderSeaBottleTurn{0, 0, -70};
constexpr float kStarfishScale = 0.7F;
constexpr const char* kTicketTemplate = "ticket";
constexpr const char* kStarfishTemplate = "haixing";

// An integer in [lo, end), or lo when the world has no random numbers.
int Draw(platform::World& world, int lo, int end) {
  auto* random = world.Service<platform::Random>();
  if (random == nullptr) {
    world.log().EngineError("GameManager: no random numbers; an under-sea draw takes its low end");
    return lo;
  }
  return random->Range(lo, end);
}

float UnderSeaX(platform::World& world) {
  return static_cast<float>(Draw(world, bottles::kUnderSeaXMin, bottles::kUnderSeaXEnd));
}

}  // namespace

void GameManager::PlaceUnderSeaBottle() {
  platform::SetActiveIfAny(ping, false);
  platform::GameObject* bottle = shuixiaping.get();
  if (bottle == nullptr) {
    return;
  }
  // Only a bottle opened while it floated goes down with the dive.
  if (!showOntheSeaBottle() || !showUnderSeaBottle) {
    bottle->SetActive(false);
    return;
  }
  bottle->SetActive(true);
  const float x = UnderSeaX(world());
  bottle->SetLocalPosition({x, static_cast<float>(bottles::UnderSeaBottleY(LineDistance())), 0});
  bottle->SetLocalEulerAngles(kUnderSeaBottleTurn);
}

void GameManager::Getpingzi() {
  if (diaodaoping) {
    platform::SetActiveIfAny(plpUI, true);
  }
}

void GameManager::TapPiaoliuping() {
  // Cleared before anything is shown, so a second tap cannot pay the same bottle twice.
  if (!diaodaoping) {
    return;
  }
  diaodaoping = false;
  float amount = 0;
  if (auto* random = world().Service<platform::Random>()) {
    amount = bottles::DrawAmount(xianjin(), *random);
  } else {
    world().log().EngineError("GameManager: no random numbers; the bottle pays its band's low end");
    amount = bottles::AmountBandFor(xianjin()).lo;
  }
  // The cash reward credits what this text says.
  if (platform::Text* text = dangqianxianjintext.get()) {
    text->SetText("$" + FormatCents(amount));
  }
  platform::SetActiveIfAny(plpgetUI, true);
}

void GameManager::ShowTicketOrHaixingUnderSea() {
  if (stage(0) <= rewards::kLastPlainStage || !shiB()) {
    return;
  }
  platform::GameObject* parent = fishParent.get();
  platform::GameObject* placed = nullptr;
  if (isShowTicketUnderSea()) {
    placed = world().Instantiate(kTicketTemplate, parent);
    if (placed != nullptr) {
      placed->SetLocalScale({1, 1, 1});
    }
  } else {
    set_toShowTicketTimes(toShowTicketTimes() - 1);
    // The dive after a ticket was caught starts the countdown to the next one.
    if (toShowTicketTimes() <= 0 && isTicket()) {
      set_toShowTicketTimes(Draw(world(), bottles::kTicketCountdownMin, bottles::kTicketCountdownEnd));
      set_isTicket(false);
    }
    if (daibi() > rewards::kTokenPrizeCap || haixingTimes() < 1) {
      return;
    }
    placed = world().Instantiate(kStarfishTemplate, parent);
    if (placed != nullptr) {
      placed->SetLocalScale({kStarfishScale, kStarfishScale, kStarfishScale});
    }
    // The allowance is spent even when the template is missing, as the world has logged.
    set_haixingTimes(haixingTimes() - 1);
  }
  if (placed != nullptr) {
    const float x = UnderSeaX(world());
    placed->SetLocalPosition({x, static_cast<float>(bottles::UnderSeaCollectableY(LineDistance())), 0});
  }
}

}  // namespace game
