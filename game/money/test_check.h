#pragma once

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace game {

// The variant check: one GET to the variant-check address (a setting) at every start. An answer of
// 200 grants money mode by storing the marker that the gate polls for (DeepLink). Anything else, a
// failure or no answer at all, changes nothing; the marker is never cleared here.
class TestCheck final : public platform::Component {
 public:
  static constexpr const char* kMarker = "sfsf";

  void OnStart() override;
  platform::Routine Check();
};

}  // namespace game
