#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace game {

class GGL_Manager;

namespace GuaGuaLe {

// One of the two pointer sensors of a scratch-card cell: the one named "H" is the horizontal one,
// any other the vertical one. A cell counts as uncovered once the finger has touched both.
class Icon : public platform::Component {
 public:
  void OnCreate() override;
  // The finger slid onto the sensor: counts only while it scratches.
  void OnPointerEnter() override;
  // The finger came down on the sensor: counts at once, drag or not.
  void OnPointerDown() override;

  int _index = 0;
  bool _isHorizontal = false;
  platform::Ref<GGL_Manager> _manager;
};

}  // namespace GuaGuaLe
}  // namespace game
