#pragma once

#include <cstdint>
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

  // Whether the bar holds the labels it last found all showing their texts and no text has changed
  // anywhere since: then they still show them, gone or not.
  [[nodiscard]] bool LabelsAsLastSeen() const;
  void SawLabels();

  // The labels as of the last frame all three were found showing their texts, and the count of
  // text changes then: one never reached until that first frame.
  struct LabelsSeen {
    platform::ObjectHandle coins;
    platform::ObjectHandle cash;
    platform::ObjectHandle tokens;
    uint64_t textChanges = UINT64_MAX;
  };

  platform::Ref<GameManager> gm_;
  Formatted coins_;
  Formatted cash_;
  Formatted tokens_;
  // The store as of the balances' last reading.
  StoreWatch balancesRead_;
  LabelsSeen labelsSeen_;
};

}  // namespace game
