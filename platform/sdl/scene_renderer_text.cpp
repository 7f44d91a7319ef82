// The scene renderer's texts: a component's text set in the font at the object's scale, shrunk to
// its box where it asks, drawn over its rim.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/anim/skeleton_animation.h"
#include "platform/scene/game_object.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr int kCaptionFontSize = 28;
constexpr int kMinRimPixels = 2;
// Texts set smaller than this, in window pixels, count as small.
constexpr int kSmallTextPixels = 16;

}  // namespace

void SceneRenderer::DrawTextPicture(const TextTexture& picture, const Placement& at, float left, float right,
                                    float yMid, TextAlign align, Color color, Color outlineColor) {
  // One picture pixel is 1/scaleY local units: the text was set at the object's vertical scale.
  const float w = static_cast<float>(picture.width) / at.scaleY;
  const float h = static_cast<float>(picture.height) / at.scaleY;
  const float ow = static_cast<float>(picture.outlineWidth) / at.scaleY;
  const float oh = static_cast<float>(picture.outlineHeight) / at.scaleY;
  const float full = std::max(w, picture.outline != nullptr ? ow : 0.0F);
  float start = (left + right - full) / 2;
  if (align == TextAlign::Left) {
    start = left;
  } else if (align == TextAlign::Right) {
    start = right - full;
  }
  const float cx = start + full / 2;
  if (picture.outline != nullptr && outlineColor.a > 0) {
    pieces_.clear();
    pieces_.push_back({cx - ow / 2, yMid - oh / 2, cx + ow / 2, yMid + oh / 2, 0, 0, 1, 1});
    const SpriteTexture rim{picture.outline,      picture.outlineWidth,  picture.outlineHeight,
                            picture.outlineWidth, picture.outlineHeight, false};
    DrawPieces(&rim, at, pieces_, outlineColor);
  }
  pieces_.clear();
  pieces_.push_back({cx - w / 2, yMid - h / 2, cx + w / 2, yMid + h / 2, 0, 0, 1, 1});
  const SpriteTexture glyphs{picture.texture, picture.width, picture.height, picture.width, picture.height, false};
  DrawPieces(&glyphs, at, pieces_, color);
}

void SceneRenderer::DrawText(const GameObject& object, const Text& text, float alpha) {
  if (text.text().empty()) {
    return;
  }
  Vec2 size;
  Vec2 pivot;
  RectOf({0, 0}, size, pivot);
  Color color = text.color;
  color.a *= alpha;
  const Placement at = Place(object, box_);
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * at.scaleY));
  if (color.a <= 0.0F || style.pixelSize < 2) {
    return;
  }
  // A text overflows its rectangle rather than vanishing; the cull uses a generous reach.
  const Vec2 reach{std::max(size.x, static_cast<float>(text.fontSize) * static_cast<float>(text.text().size())),
                   std::max(size.y, static_cast<float>(text.fontSize) * 2)};
  if (Culled(at, reach, pivot)) {
    ++stats_.culled;
    return;
  }
  style.bold = text.bold;
  style.align = text.align;
  if (text.outlineWidth > 0) {
    // Never thinner than two pixels: one anti-aliased pixel reads as a blur, not a rim, and a small
    // window is where the rim matters most. A small text gets one more: its strokes are a pixel or
    // two wide, and with the rim's soft outer pixel half the ground, a two-pixel rim leaves them
    // too little solid colour to stand on.
    const int least = style.pixelSize < kSmallTextPixels ? kMinRimPixels + 1 : kMinRimPixels;
    style.outlinePixels = std::max(least, static_cast<int>(std::lround(text.outlineWidth * at.scaleY)));
  }
  if (text.fitToBox && size.x > 0) {
    style.maxWidth = static_cast<int>(std::floor(size.x * at.scaleX));
    style.minPixelSize = static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * at.scaleY));
  }
  const TextTexture* picture = texts_.Get(&text, object.handle(), text.version(), text.text(), style);
  if (picture == nullptr) {
    return;
  }
  Color rim = text.outlineColor;
  rim.a *= alpha;
  const float x0 = -pivot.x * size.x;
  DrawTextPicture(*picture, at, x0, x0 + size.x, -pivot.y * size.y + size.y / 2, text.align, color, rim);
}

void SceneRenderer::DrawCaption(const GameObject& object, const void* owner, const std::string& caption, Vec2 size,
                                Vec2 pivot, float alpha) {
  const Placement at = Place(object, box_);
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(kCaptionFontSize * at.scaleY));
  style.bold = true;
  if (style.pixelSize < 2 || Culled(at, size, pivot)) {
    return;
  }
  // The caption's version is its text's hash: it is set again only when the pose changes.
  const uint64_t version = std::hash<std::string>{}(caption);
  const TextTexture* picture = texts_.Get(owner, object.handle(), version, caption, style);
  if (picture == nullptr) {
    return;
  }
  const float x0 = -pivot.x * size.x;
  DrawTextPicture(*picture, at, x0, x0 + size.x, -pivot.y * size.y + size.y / 2, TextAlign::Center,
                  Color{1, 1, 0.6F, alpha}, Color{});
}

}  // namespace platform
