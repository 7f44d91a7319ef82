#include "game/scratch/ggl_manager.h"

#include <string>

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {

int GGL_Manager::TicketNumber(const platform::World& world) {
  const auto* store = world.Service<platform::KeyValueStore>();
  if (store == nullptr) {
    world.log().EngineError("GGL_Manager: no store; the ticket count reads as the starting stack");
    return kStartingTickets;
  }
  return store->GetInt(GGLTICKET, kStartingTickets);
}

int GGL_Manager::AddOneTicket(platform::World& world, platform::Text* shown) {
  auto* store = world.Service<platform::KeyValueStore>();
  if (store == nullptr) {
    world.log().EngineError("GGL_Manager: no store; the ticket is not added");
    return kStartingTickets;
  }
  const int count = store->GetInt(GGLTICKET, kStartingTickets) + 1;
  store->SetInt(GGLTICKET, count);
  if (shown != nullptr) {
    shown->SetText(std::to_string(count));
  }
  return count;
}

int GGL_Manager::GetTicketNumber() const {
  return TicketNumber(world());
}

void GGL_Manager::AddTicket(int /*value*/) {
  AddOneTicket(world(), TicketText());
}

platform::Text* GGL_Manager::TicketText() const {
  if (platform::Text* own = _textTicket.get()) {
    return own;
  }
  GameManager* gm = FindGameManager(world());
  return gm != nullptr ? gm->GGLtimesText.get() : nullptr;
}

}  // namespace game
