#pragma once

#include <cstdint>

namespace platform {

// Names one tween by pool slot and generation. Once the tween has finished or been killed the slot's
// generation moves on, and every operation through an old handle does nothing.
struct TweenHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a tween
  [[nodiscard]] bool IsNull() const { return generation == 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace platform
