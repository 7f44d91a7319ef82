#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// A line of text on the canvas. The renderer lays it out only when `version` changes.
class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  [[nodiscard]] const std::string& text() const { return text_; }
  // Reuses the text's buffer, so rewriting a counter every frame does not allocate.
  void SetText(std::string_view text) {
    if (text != text_) {
      text_.assign(text);
      ++version_;
      changesAnywhere_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  [[nodiscard]] uint64_t version() const { return version_; }
  // How many times any text has changed. While it stands still, every label still shows what it
  // showed: a counter that watches several labels can skip asking each of them.
  [[nodiscard]] static uint64_t ChangesAnywhere() { return changesAnywhere_.load(std::memory_order_relaxed); }

  int fontSize = 48;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // A rim drawn around every glyph, in canvas units; 0 draws none. It keeps a number readable on a
  // light or busy ground whatever its own colour.
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  // Shrinks the text until it fits its rectangle's width, never below `minFontSize`; a text that
  // fits keeps `fontSize`.
  bool fitToBox = false;
  int minFontSize = 16;

 private:
  std::string text_;
  uint64_t version_ = 1;
  static inline std::atomic<uint64_t> changesAnywhere_{0};
};

}  // namespace platform
