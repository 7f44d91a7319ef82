#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;

// The depth of the hook during a dive, in metres from the view offset: "25 m". It sits with the
// dive display, so it shows and hides with it. The text is rewritten only when the metre changes.
class DepthReadout : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<platform::Text> text;
  platform::Ref<GameManager> gm;

  // Whole metres below the surface for a view offset: the first screen of a dive is the water
  // under the boat, and every further screen is 10 m, so a 30 m line reads 30 m at the bottom.
  [[nodiscard]] static int Metres(float viewOffset);

 private:
  // Writes the metre into the text; most frames find it there already.
  void Show(platform::Text& label, int metres);

  // What the text shows now, and the text's version then: anything else writing to it is redrawn.
  int shownMetres_ = -1;
  uint64_t shownVersion_ = 0;
};

}  // namespace game
