#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/ui/graphic.h"

namespace platform {

class RenderTexture;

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
  // A cover that wears away: where this picture is painted, the image turns see-through and what
  // lies under it shows (a scratch card's cover over its symbols). The picture spans the rectangle.
  Ref<RenderTexture> cutoutMask;
};

}  // namespace platform
