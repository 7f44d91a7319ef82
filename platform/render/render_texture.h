#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

// A picture that a camera paints instead of the screen, kept as coverage per pixel (0 nothing, 255
// fully painted), rows from the bottom up. The window composites with it; the game reads only
// how much of it is painted.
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
  [[nodiscard]] const std::vector<uint8_t>& coverage() const { return coverage_; }
  // Goes up whenever a pixel changes, so a front end re-uploads the picture only then.
  [[nodiscard]] uint64_t version() const { return version_; }

 private:
  void Fit();

  std::vector<uint8_t> coverage_;
  uint64_t version_ = 1;
  int painted_ = 0;
};

}  // namespace platform
