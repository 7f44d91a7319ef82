// Registration of the scratch card's component types.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/scratch/ggl_manager.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/text.h"

namespace game {

void RegisterScratchTypes(platform::TypeRegistry& registry) {
  // The scratch card's part of the game manager: its board.
  platform::Extend<GameManager>(registry).Field("gglMgr", &GameManager::gglMgr);

  using S = GGL_Manager;
  platform::Register<S>(registry, "GGL_Manager")
      .Field("_textTicket", &S::_textTicket)
      .Op("GetTicketNumber", &S::GetTicketNumber)
      .Op("AddTicket", &S::AddTicket);
}

}  // namespace game
