#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;
class Yugou;

// The dive display: the catch so far against the number of hooks, "2/3".
class GamingControl : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<platform::Text> text;
  platform::Ref<Yugou> yg;
  platform::Ref<GameManager> gm;

 private:
  // What the text shows now, so an unchanged count is not formatted again every frame; the text's
  // version tells whether anything else has written to it since.
  int shownNumber_ = -1;
  int shownHooks_ = -1;
  uint64_t shownVersion_ = 0;
};

}  // namespace game
