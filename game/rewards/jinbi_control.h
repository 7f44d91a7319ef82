#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;

// The settlement panel: lays out the coin result with the dive's extra prize (a scratch ticket or
// tokens) when it opens, pulses the plain collect button and brings in the video button a second
// after the panel.
class JinbiControl : public platform::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the delayed button; run by timed invocation one second after the panel opens.
  void XianshiGet();  // NOLINT(readability-make-member-function-const): an operation run by name
  // Lay the panel out for a ticket prize, a token prize, or the coins alone.
  void GiveTicket();
  void GiveToken();
  void GiveDefault();

  platform::Ref<platform::GameObject> collectBtn;  // pulses while the panel is up
  platform::Ref<platform::GameObject> getBtn;      // shown one second after the panel
  platform::Ref<platform::GameObject> jinbiResault;
  platform::Ref<platform::GameObject> tokenResault;
  platform::Ref<platform::GameObject> ticketResault;
  // The token prize; the same text the crediting reads as the earned tokens.
  platform::Ref<platform::Text> tokenText;

 private:
  // Moves the coin result to `at` at `scale`, unless it is already there.
  void PlaceCoinResult(platform::Vec3 at, float scale) const;
  void SetTokenPrize(int prize) const;
  [[nodiscard]] GameManager* Manager() const;
};

}  // namespace game
