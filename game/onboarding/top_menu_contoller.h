#pragma once

#include <string>

#include "game/core/label_watch.h"
#include "game/core/store_watch.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;

// Keeps the top bar's coin, cash and token texts equal to the saved balances. It compares before it
// writes: the texts are rebuilt only in a frame in which a balance changed. The balances are read
// again only after a write to the store, a balance is formatted again only when its value changed,
// and a label is compared again only when it or its text changed, since the bar runs every frame of
// a dive.
class TopMenuContoller final : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<platform::Text> jinbtxt;
  platform::Ref<platform::Text> xjtxt;
  platform::Ref<platform::Text> dbtxt;

 private:
  // Kept out of OnFrame, so that the frames with nothing new run only its first test.
  [[gnu::noinline]] void BringUpToDate();

  // One balance and its text as last formatted; the text is a function of the value alone. `shown`
  // holds the label last seen showing that text.
  struct Formatted {
    float value = 0;
    bool valid = false;
    std::string text;
    LabelWatch shown;
  };

  platform::Ref<GameManager> gm_;
  Formatted coins_;
  Formatted cash_;
  Formatted tokens_;
  // The store as of the balances' last reading.
  StoreWatch balancesRead_;
};

}  // namespace game
