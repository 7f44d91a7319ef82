#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace game {

class GameManager;

// Shows a control of the main screen only while the stamina is out: laid over the start button, it
// turns a press that could not start a dive into the way to the stamina top-up.
class StaminaOutControl : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<GameManager> gm;
  platform::Ref<platform::GameObject> control;
};

}  // namespace game
