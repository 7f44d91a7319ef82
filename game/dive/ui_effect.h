#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

namespace game {

// Pop-in for panels: every time the panel opens it grows from half size to `destination`.
class UIeffect : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  platform::Vec3 destination{0.9F, 0.9F, 0.9F};  // the size the panel grows to

 private:
  platform::TweenHandle grow_;
};

}  // namespace game
