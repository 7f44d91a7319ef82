/*
 * Times bursts by the world's clock, without any per-frame update.
 */
#include "platform/render/particle_system.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void ParticleSystem::Play() {
  if (!gameObject().activeInHierarchy()) {
    return;
  }
  burstStart_ = world().time();
  burstCount_ = count;
  ++playCount_;
  stopped_ = false;
}

bool ParticleSystem::isPlaying() const {
  // The lifetime is read now, so changing it mid-burst moves the end.
  return !stopped_ && playCount_ > 0 && world().time() < burstStart_ + static_cast<double>(lifetime);
}

}  // namespace platform
