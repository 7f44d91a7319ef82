#include "platform/render/render_texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RenderTexture::Fit() {
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (coverage_.size() != size) {
    // Strokes still kept belong to the picture being thrown away.
    pending_.clear();
    coverage_.assign(size, 0);
    coverageWidth_ = w;
    coverageHeight_ = h;
    painted_ = 0;
    ++version_;
    ++edits_;
  }
}

void RenderTexture::Clear() {
  Fit();
  if (painted_ == 0) {
    // Whether the kept strokes reached a pixel decides whether wiping changes one.
    Lay();
  }
  pending_.clear();
  if (painted_ != 0) {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    painted_ = 0;
    ++version_;
    ++edits_;
  }
}

void RenderTexture::Stroke(float u0, float v0, float u1, float v1, float radius) {
  Fit();
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  if (w != coverageWidth_ || h != coverageHeight_) {
    // Same number of pixels, other rows: the strokes kept so far were made on the old rows.
    Lay();
    coverageWidth_ = w;
    coverageHeight_ = h;
  }
  // Everything in pixels of the picture.
  pending_.push_back({u0 * static_cast<float>(w), v0 * static_cast<float>(h), u1 * static_cast<float>(w),
                      v1 * static_cast<float>(h), std::max(radius * static_cast<float>(h), 0.5F)});
  ++edits_;
  if (pending_.size() >= kMaxPending) {
    Lay();
  }
}

void RenderTexture::Lay() const {
  for (const PendingStroke& s : pending_) {
    LayStroke(s);
  }
  pending_.clear();
}

void RenderTexture::LayStroke(const PendingStroke& s) const {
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
  bool changed = false;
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

const std::vector<uint8_t>& RenderTexture::coverage() const {
  Lay();
  return coverage_;
}

uint64_t RenderTexture::version() const {
  Lay();
  return version_;
}

float RenderTexture::paintedShare() const {
  Lay();
  return coverage_.empty() ? 0.0F : static_cast<float>(painted_) / static_cast<float>(coverage_.size());
}

}  // namespace platform
