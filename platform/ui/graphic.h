#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// Something the canvas draws: it has a colour and may take pointer input.
class Graphic : public Component {
 public:
  Graphic() { SetTakesPointer(true); }

  Color color;
  // Whether a press on this graphic's rectangle lands on its object.
  [[nodiscard]] bool raycastTarget() const { return TakesPointer(); }
  void SetRaycastTarget(bool target) { SetTakesPointer(target); }
};

}  // namespace platform
