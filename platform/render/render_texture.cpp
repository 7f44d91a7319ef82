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
  // Whether a kept stroke reached a pixel decides whether wiping changes one; the first covered
  // pixel answers it, without laying the strokes only to wipe them.
  const bool wipes = painted_ != 0 || std::any_of(pending_.begin(), pending_.end(), [this](const PendingStroke& s) {
                       return VisitCovered(s, [](size_t) { return false; });
                     });
  pending_.clear();
  if (wipes) {
    if (painted_ != 0) {
      std::fill(coverage_.begin(), coverage_.end(), 0);
      painted_ = 0;
    }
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
  bool changed = false;
  VisitCovered(s, [this, &changed](size_t cell) {
    uint8_t& c = coverage_[cell];
    if (c == 0) {
      ++painted_;
    }
    if (c != 255) {
      c = 255;
      changed = true;
    }
    return true;
  });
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
