// Registration of the rewards' component types.

#include "game/core/game_types.h"
#include "game/rewards/jinbi_control.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/text.h"

namespace game {

void RegisterRewardsTypes(platform::TypeRegistry& registry) {
  using J = JinbiControl;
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
