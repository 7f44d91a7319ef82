#pragma once

#include "platform/scene/component.h"

namespace game {

// Starts the second attribution service when the scene starts. The game sends it no events.
class AttributionStarter final : public platform::Component {
 public:
  static constexpr const char* kAppId = "com.tidereel.hookcaster";

  void OnStart() override;
};

}  // namespace game
