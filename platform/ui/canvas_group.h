#pragma once

#include "platform/scene/component.h"

namespace platform {

// Fades everything under its object together.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
};

}  // namespace platform
