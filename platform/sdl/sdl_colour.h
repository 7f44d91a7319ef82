#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

// A colour channel of 0..1 as the renderer's byte.
inline Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
}

}  // namespace platform
