#pragma once

#include "platform/scene/component.h"

namespace game {

// Keeps its object above the main camera, shifted sideways by the finger, while the finger is down.
class YGparent : public platform::Component {
 public:
  void OnFrame() override;

  float x = 0;  // the last pointer x, in screen pixels
};

}  // namespace game
