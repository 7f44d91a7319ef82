#pragma once

#include "platform/scene/world.h"

namespace platform {

class AdMediation;

// Hands the ad SDK's queued events to the game at the start of every frame, before the frame
// calls, so the game's handlers run inside the frame on the main thread. Add it to a world in the
// Triggers phase; it must outlive that world's frames, and the SDK must outlive it.
class AdPump final : public WorldSystem {
 public:
  explicit AdPump(AdMediation& ads) : ads_(ads) {}
  void Step(World& world) override;

 private:
  AdMediation& ads_;
};

}  // namespace platform
