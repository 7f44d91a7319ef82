#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {
class ParticleSystem;
}

namespace game {

// The gift panel's entrance: two light backgrounds turning against each other, and the panel's three
// parts popping in one after the other with a burst of stars. Every showing replays the entrance
// from collapsed parts.
class FirstTimeController final : public platform::Component {
 public:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  platform::Routine doElementScaleEffect();

  platform::Ref<platform::ParticleSystem> starParticle;
  platform::Ref<platform::GameObject> leftBg;
  platform::Ref<platform::GameObject> rightBg;
  platform::Ref<platform::GameObject> upPart;
  platform::Ref<platform::GameObject> midPart;
  platform::Ref<platform::GameObject> downPart;

 private:
  void Collapse();
};

}  // namespace game
