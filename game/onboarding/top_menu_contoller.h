#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;

// Keeps the top bar's coin, cash and token texts equal to the saved balances. It compares before it
// writes: the texts are rebuilt only in a frame in which a balance changed.
class TopMenuContoller final : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<platform::Text> jinbtxt;
  platform::Ref<platform::Text> xjtxt;
  platform::Ref<platform::Text> dbtxt;

 private:
  platform::Ref<GameManager> gm_;
};

}  // namespace game
