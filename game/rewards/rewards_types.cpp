// Registration of the rewards' component types.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/rewards/jinbi_control.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// The rewards' part of the game manager: the settlement panel, its buttons and the icons that fly to
// the counters.
void ExtendGameManager(platform::TypeRegistry& registry) {
  using G = GameManager;
  // xianshijiesuan and DelayGetEarnedCoin are started through Invoke with these exact strings, 2 s
  // after the dive ends and 0.5 s after a collect, so a name changed here must change at its
  // Invoke call too. huodeTxt and daibiEarnedTxt are more than display: DelayGetEarnedCoin parses
  // their text into the amounts it credits, so rewriting either one before it runs changes the
  // payout.
  platform::Extend<G>(registry)
      .Field("jinbiUI", &G::jinbiUI)
      .Field("huodeTxt", &G::huodeTxt)
      .Field("daibiEarnedTxt", &G::daibiEarnedTxt)
      .Field("jbFeiDestination", &G::jbFeiDestination)
      .Field("xjFeiDestination", &G::xjFeiDestination)
      .Field("hxFeiDestination", &G::hxFeiDestination)
      .Field("ticketFeiDestination", &G::ticketFeiDestination)
      .Field("daibiSprite", &G::daibiSprite)
      .Field("jinbiSprite", &G::jinbiSprite)
      .Field("xjSprite", &G::xjSprite)
      .Field("tempx", &G::tempx)
      .Field("fudu", &G::fudu)
      .Field("tempRewardValue", &G::tempRewardValue)
      .Field("type", &G::type)
      .Op("jixu", &G::jixu)
      .Op("zaijixu", &G::zaijixu)
      .Op("xianshijiesuan", &G::xianshijiesuan)
      .Op("ClickGetCoinButton", &G::ClickGetCoinButton)
      .Op("DoubleHuode", &G::DoubleHuode)
      .Op("dbhd", &G::dbhd)
      .Op("DelayGetEarnedCoin", &G::DelayGetEarnedCoin)
      .Op("Nothank", &G::Nothank)
      .Op("JBfeitexiao", &G::JBfeitexiao)
      .Op("XJfeitexiao", &G::XJfeitexiao)
      .Op("Hxfeitexiao", &G::Hxfeitexiao)
      .Op("Ticketfeitexiao", &G::Ticketfeitexiao)
      .Op("ZengjiaXianjin", &G::ZengjiaXianjin)
      .Op("zjxjAction", &G::zjxjAction)
      .Op("zjsb", &G::zjsb);
}

}  // namespace

void RegisterRewardsTypes(platform::TypeRegistry& registry) {
  ExtendGameManager(registry);
  using J = JinbiControl;
  // tokenText has to refer to the same text as daibiEarnedTxt on GameManager, because the panel
  // writes the prize through one and the crediting reads it through the other. XianshiGet is also
  // the string OnEnable hands to Invoke for the delayed button.
  platform::Register<J>(registry, "JinbiControl")
      .Field("collectBtn", &J::collectBtn)
      .Field("getBtn", &J::getBtn)
      .Field("jinbiResault", &J::jinbiResault)
      .Field("tokenResault", &J::tokenResault)
      .Field("ticketResault", &J::ticketResault)
      .Field("tokenText", &J::tokenText)
      .Op("XianshiGet", &J::XianshiGet)
      .Op("GiveTicket", &J::GiveTicket)
      .Op("GiveToken", &J::GiveToken)
      .Op("GiveDefault", &J::GiveDefault);
}

}  // namespace game
