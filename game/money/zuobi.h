#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace game {

// The hidden toggle: a panel of two buttons, "biA" and "biB", that alternate when pressed. The tenth
// press hides both and stores the variant marker, granting money mode to whoever found it, together
// with a fresh first entry (so "shiB", the bottle countdown and the bottle check are set up again at
// the next poll, also for a player already in money mode). The press count is not saved.
//
// The settings' "hiddenToggle" switches it off for a release: both buttons are then hidden and
// take no press.
class Zuobi final : public platform::Component {
 public:
  static constexpr const char* kMarker = "11325";
  static constexpr int kPressesToGrant = 10;

  void OnStart() override;

  // The two buttons' handlers, wired at start.
  void OnBiA();
  void OnBiB();

  platform::Ref<platform::Button> biA;
  platform::Ref<platform::Button> biB;
  int clickTimes = 0;

 private:
  void Count();
};

}  // namespace game
