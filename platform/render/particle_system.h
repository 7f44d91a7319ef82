#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// A burst of particles. The game only plays it; Play records when and how many, and the window draws
// `count` sprites flying out from the object at `speed` for `lifetime` seconds, fading as they go.
class ParticleSystem : public Component {
 public:
  int count = 12;
  float lifetime = 0.6F;
  float speed = 300;  // world units per second
  float size = 24;
  Color color;
  std::string sprite;  // resource path under sprites/; empty draws plain dots

  // Starts a new burst now, replacing one still in flight. An object that is not active in the
  // hierarchy plays nothing, so a hidden effect does not pop up later when it is shown.
  void Play();
  void Stop() { stopped_ = true; }
  [[nodiscard]] bool isPlaying() const;

  // The last burst: game time it started and its particle count.
  [[nodiscard]] double burstStart() const { return burstStart_; }
  [[nodiscard]] int burstCount() const { return burstCount_; }
  // Bursts played so far.
  [[nodiscard]] int playCount() const { return playCount_; }

 private:
  double burstStart_ = 0;
  int burstCount_ = 0;
  int playCount_ = 0;
  bool stopped_ = true;
};

}  // namespace platform
