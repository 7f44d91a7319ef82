#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2 };

// A sprite drawn into the object's rectangle, tinted by its colour. A filled image shows only the
// `fillAmount` share of the sprite (a stamina bar is a horizontal fill from the left).
class Image : public Graphic {
 public:
  std::string sprite;  // resource path under sprites/, without ".png"; empty draws the colour alone
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Offset of the sprite's texture, for scrolling water; wraps at 1.
  Vec2 textureOffset;
};

}  // namespace platform
