#pragma once

#include "platform/scene/component.h"

namespace game {

// A tip that hides itself 3 s after it is shown.
class HideTip final : public platform::Component {
 public:
  static constexpr float kShownSeconds = 3.0F;

  void OnEnable() override;
  void hideMyself();
};

}  // namespace game
