#pragma once

#include <cstdint>

#include "platform/scene/handle.h"
#include "platform/ui/text.h"

namespace game {

// Remembers a label seen showing the text its counter wants. A label's version moves with every
// change of its text, so while the same label keeps the version it had then, it still shows that
// text: a counter refreshed every frame need not compare the text itself again.
class LabelWatch {
 public:
  // Whether `text`, the label of `object`, is the label last seen and has not been written since.
  [[nodiscard]] bool Unchanged(const platform::Text& text, platform::ObjectHandle object) const {
    // No label was seen while `text_` is null.
    return &text == text_ && object == object_ && text.version() == version_;
  }
  // `text`, the label of `object`, shows what its counter wants, as of now.
  void Saw(const platform::Text& text, platform::ObjectHandle object) {
    text_ = &text;
    object_ = object;
    version_ = text.version();
  }
  // The counter wants another text: the label must be compared again.
  void Forget() { text_ = nullptr; }

 private:
  const platform::Text* text_ = nullptr;
  platform::ObjectHandle object_;  // a new object may reuse the old one's address
  uint64_t version_ = 0;
};

}  // namespace game
