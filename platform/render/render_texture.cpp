#include "platform/render/render_texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RenderTexture::Fit() {
  const size_t size = static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(height, 1));
  if (coverage_.size() != size) {
    coverage_.assign(size, 0);
    painted_ = 0;
    ++version_;
  }
}

void RenderTexture::Clear() {
  Fit();
  if (painted_ != 0) {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    painted_ = 0;
    ++version_;
  }
}

void RenderTexture::Stroke(float u0, float v0, float u1, float v1, float radius) {
  Fit();
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  // Everything in pixels of the picture.
  const float x0 = u0 * static_cast<float>(w);
  const float y0 = v0 * static_cast<float>(h);
  const float x1 = u1 * static_cast<float>(w);
  const float y1 = v1 * static_cast<float>(h);
  const float r = std::max(radius * static_cast<float>(h), 0.5F);
  const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r)));
  const int right = std::min(w - 1, static_cast<int>(std::ceil(std::max(x0, x1) + r)));
  const int bottom = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r)));
  const int top = std::min(h - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r)));
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  bool changed = false;
  for (int y = bottom; y <= top; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = static_cast<float>(x) + 0.5F - x0;
      const float py = static_cast<float>(y) + 0.5F - y0;
      const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0F, 1.0F) : 0.0F;
      const float ex = px - t * dx;
      const float ey = py - t * dy;
      if (ex * ex + ey * ey > r * r) {
        continue;
      }
      uint8_t& cell = coverage_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (cell == 0) {
        ++painted_;
      }
      if (cell != 255) {
        cell = 255;
        changed = true;
      }
    }
  }
  if (changed) {
    ++version_;
  }
}

float RenderTexture::paintedShare() const {
  return coverage_.empty() ? 0.0F : static_cast<float>(painted_) / static_cast<float>(coverage_.size());
}

}  // namespace platform
