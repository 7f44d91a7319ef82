#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
}

namespace game {

// Scrolling water: slides its image's texture sideways a little every frame.
class shuibo : public platform::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

  platform::Ref<platform::Image> img;  // taken from its own object
};

}  // namespace game
