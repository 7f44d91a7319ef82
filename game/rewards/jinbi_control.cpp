#include "game/rewards/jinbi_control.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/rewards/settlement_rules.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// The collect button breathes towards full size and back for as long as the game runs.
constexpr float kPulseSeconds = 0.5F;
constexpr int kPulseLoops = 9999999;
constexpr float kGetButtonDelay = 1;

// Beside an extra prize the coin result moves to the left and shrinks; alone it sits lower, full size.
constexpr platform::Vec3 kCoinBesidePrize{-225, -72, 0};
constexpr float kCoinBesidePrizeScale = 0.7F;
constexpr platform::Vec3 kCoinAlone{0, -162, 0};
constexpr float kCoinAloneScale = 1;

}  // namespace

GameManager* JinbiControl::Manager() const {
  return FindGameManager(world());
}

void JinbiControl::OnCreate() {
  platform::GameObject* button = collectBtn.get();
  auto* tweens = world().Service<platform::TweenSystem>();
  if (button == nullptr || tweens == nullptr) {
    return;
  }
  tweens->Scale(*button, 1, kPulseSeconds).SetLoops(kPulseLoops, platform::LoopType::Yoyo);
}

void JinbiControl::OnEnable() {
  platform::SetActiveIfAny(getBtn, false);
  Invoke("XianshiGet", kGetButtonDelay);

  GameManager* gm = Manager();
  if (gm == nullptr) {
    world().log().Error("JinbiControl: no GameManager in the scene; the panel shows the coins alone");
    SetTokenPrize(0);
    return;
  }
  // Early dives and the plain variant show the coins in the panel's own layout. The token text
  // still goes to 0: the crediting reads it, and it may hold the prize of an earlier settlement.
  if (gm->stage(0) <= rewards::kLastPlainStage || !gm->shiB()) {
    SetTokenPrize(0);
    return;
  }
  if (gm->isTicket()) {
    GiveTicket();
  } else if (gm->isHaixing) {
    GiveToken();
  } else {
    GiveDefault();
  }
}

void JinbiControl::OnDisable() {
  platform::SetActiveIfAny(getBtn, false);
  platform::SetActiveIfAny(tokenResault, false);
  platform::SetActiveIfAny(ticketResault, false);
}

void JinbiControl::XianshiGet() {  // NOLINT(readability-make-member-function-const)
  platform::SetActiveIfAny(getBtn, true);
}

void JinbiControl::PlaceCoinResult(platform::Vec3 at, float scale) const {
  platform::GameObject* coins = jinbiResault.get();
  if (coins == nullptr || coins->localPosition() == at) {
    return;
  }
  coins->SetLocalPosition(at);
  coins->SetLocalScale({scale, scale, scale});
}

void JinbiControl::SetTokenPrize(int prize) const {
  if (platform::Text* text = tokenText.get()) {
    text->SetText(std::to_string(prize));
  }
}

void JinbiControl::GiveTicket() {
  world().log().Error("giveticket");
  PlaceCoinResult(kCoinBesidePrize, kCoinBesidePrizeScale);
  platform::SetActiveIfAny(ticketResault, true);
  // The ticket itself was added when the dive ended; this settlement pays no tokens.
  SetTokenPrize(0);
}

void JinbiControl::GiveToken() {
  PlaceCoinResult(kCoinBesidePrize, kCoinBesidePrizeScale);
  platform::SetActiveIfAny(tokenResault, true);
  GameManager* gm = Manager();
  auto* random = world().Service<platform::Random>();
  if (gm == nullptr || random == nullptr) {
    world().log().Error("JinbiControl: no GameManager or random numbers; the token prize is 0");
    SetTokenPrize(0);
    return;
  }
  SetTokenPrize(rewards::DrawTokenPrize(gm->stage(0), gm->daibi(), *random));
}

void JinbiControl::GiveDefault() {
  PlaceCoinResult(kCoinAlone, kCoinAloneScale);
  SetTokenPrize(0);
}

}  // namespace game
