#pragma once

#include "platform/scene/component.h"

namespace game {

// A steady spin, one degree a frame, for decorations such as the celebration burst.
class Xuanzhuan : public platform::Component {
 public:
  void OnFrame() override;

  bool zuo = false;  // true turns counter-clockwise (the angle grows)
};

}  // namespace game
