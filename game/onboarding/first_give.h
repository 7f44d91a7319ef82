#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

// The first-time gift panel's amount: the cash balance, "0.00", each time the panel shows.
class FirstGive final : public platform::Component {
 public:
  void OnEnable() override;

  platform::Ref<platform::Text> FirstGiveXianjintxt;
};

}  // namespace game
