#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

// A picture that a camera paints instead of the screen, kept as coverage per pixel (0 nothing, 255
// fully painted), rows from the bottom up. The window composites with it; the game reads only
// how much of it is painted.
//
// Strokes are kept and laid into the pixels when someone looks at the picture (its coverage, its
// painted share or its version), in the order they came: nobody looks at a scratch card's mask in a
// simulated session, and the brush paints into it every frame of a scratch.
class RenderTexture : public Component {
 public:
  int width = 256;
  int height = 256;

  // Wipes the picture to unpainted.
  void Clear();
  // Paints a round-capped stroke between two points of the picture given in viewport units
  // ((0, 0) bottom-left, (1, 1) top-right), `radius` wide on each side, also in viewport units of
  // the picture's height.
  void Stroke(float u0, float v0, float u1, float v1, float radius);
  // The share of pixels painted, 0 to 1.
  [[nodiscard]] float paintedShare() const;
  [[nodiscard]] const std::vector<uint8_t>& coverage() const;
  // Goes up whenever a pixel changes, so a front end re-uploads the picture only then.
  [[nodiscard]] uint64_t version() const;
  // Goes up whenever the picture is painted, wiped or resized, whether or not a pixel changed;
  // reading it lays no stroke (a brush asks it every frame to learn whether someone else touched
  // the picture).
  [[nodiscard]] uint64_t edits() const { return edits_; }

 private:
  // A stroke in pixels of the picture it was made on.
  struct PendingStroke {
    float x0;
    float y0;
    float x1;
    float y1;
    float r;
  };
  // Strokes kept at most before they are laid anyway, so an unwatched picture holds little.
  static constexpr size_t kMaxPending = 4096;

  void Fit();
  void Lay() const;
  void LayStroke(const PendingStroke& s) const;
  // Calls `visit(cell)` for each pixel the stroke covers, row by row, while it returns true; true
  // when it covered at least one.
  template <class Visit>
  bool VisitCovered(const PendingStroke& s, Visit visit) const;

  mutable std::vector<uint8_t> coverage_;
  mutable std::vector<PendingStroke> pending_;
  int coverageWidth_ = 1;
  int coverageHeight_ = 1;
  mutable uint64_t version_ = 1;
  mutable int painted_ = 0;
  uint64_t edits_ = 1;
};

template <class Visit>
bool RenderTexture::VisitCovered(const PendingStroke& s, Visit visit) const {
  const int w = coverageWidth_;
  const int h = coverageHeight_;
  const float r = s.r;
  const int left = std::max(0, static_cast<int>(std::floor(std::min(s.x0, s.x1) - r)));
  const int right = std::min(w - 1, static_cast<int>(std::ceil(std::max(s.x0, s.x1) + r)));
  const int bottom = std::max(0, static_cast<int>(std::floor(std::min(s.y0, s.y1) - r)));
  const int top = std::min(h - 1, static_cast<int>(std::ceil(std::max(s.y0, s.y1) + r)));
  const float dx = s.x1 - s.x0;
  const float dy = s.y1 - s.y0;
  const float length2 = dx * dx + dy * dy;
  bool covered = false;
  for (int y = bottom; y <= top; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = static_cast<float>(x) + 0.5F - s.x0;
      const float py = static_cast<float>(y) + 0.5F - s.y0;
      const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0F, 1.0F) : 0.0F;
      const float ex = px - t * dx;
      const float ey = py - t * dy;
      if (ex * ex + ey * ey > r * r) {
        continue;
      }
      covered = true;
      if (!visit(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x))) {
        return true;
      }
    }
  }
  return covered;
}

}  // namespace platform
