#include "platform/ads/ad_pump.h"

#include "platform/ads/ad_mediation.h"

namespace platform {

// Passes a fixed frame length, so advert time advances per step, not by the clock.
void AdPump::Step(World& /*world*/) {
  ads_.Pump(World::kFrameSeconds);
}

}  // namespace platform
