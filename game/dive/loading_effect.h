#pragma once

#include "platform/scene/component.h"

namespace game {

// The loading mark: pulses between its scene scale and full size for as long as it exists.
class LoadingEffect : public platform::Component {
 public:
  void OnCreate() override;
};

}  // namespace game
