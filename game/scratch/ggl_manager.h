#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
class World;
}  // namespace platform

namespace game {

// The scratch-card board. For now it keeps only the ticket counter: the tickets the player holds,
// saved at once, and the count shown on the board.
class GGL_Manager : public platform::Component {
 public:
  static constexpr std::string_view GGLTICKET = "ggl_ticket";
  // A new player starts with a stack of tickets.
  static constexpr int kStartingTickets = 30;

  // The tickets the player holds.
  [[nodiscard]] int GetTicketNumber() const;
  // Adds one ticket, whatever `value` says: every caller passes 1, and a ticket is only ever
  // earned one at a time. Shows the new count.
  void AddTicket(int value);

  // The counter itself, for callers in a scene that has no board yet.
  [[nodiscard]] static int TicketNumber(const platform::World& world);
  // Saves one more ticket and shows the new count in `shown` when given; answers the new count.
  static int AddOneTicket(platform::World& world, platform::Text* shown);

  // The ticket count on the board.
  platform::Ref<platform::Text> _textTicket;

 private:
  // The board's own text, or the main screen's ticket counter while the board has none.
  [[nodiscard]] platform::Text* TicketText() const;
};

}  // namespace game
