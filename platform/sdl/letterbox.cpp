/*
 * Fits the canvas into a window, then maps points both ways with the resulting scale and bar
 * offsets; the two mappings use different canvas origins, so they are not inverses.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace platform {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  Letterbox box;
  // At least one pixel each way keeps scale above zero, which WindowToScreen divides by.
  box.windowWidth = std::max(windowWidth, 1);
  box.windowHeight = std::max(windowHeight, 1);
  const auto w = static_cast<float>(box.windowWidth);
  const auto h = static_cast<float>(box.windowHeight);
  // The tighter axis wins: a 1080 x 960 window gives min(1, 0.5) = 0.5, so left becomes 270 and
  // top 0.
  box.scale = std::min(w / World::kCanvasWidth, h / World::kCanvasHeight);
  box.left = (w - World::kCanvasWidth * box.scale) / 2;
  box.top = (h - World::kCanvasHeight * box.scale) / 2;
  return box;
}

Vec2 Letterbox::CanvasToWindow(Vec2 canvas) const {
  return {left + (canvas.x + World::kCanvasWidth / 2) * scale, top + (World::kCanvasHeight / 2 - canvas.y) * scale};
}

Vec2 Letterbox::WindowToScreen(float windowX, float windowY) const {
  const float x = std::clamp((windowX - left) / scale, 0.0F, World::kCanvasWidth);
  const float yDown = std::clamp((windowY - top) / scale, 0.0F, World::kCanvasHeight);
  return {x, World::kCanvasHeight - yDown};
}

float Letterbox::pictureWidth() const {
  return World::kCanvasWidth * scale;
}

float Letterbox::pictureHeight() const {
  return World::kCanvasHeight * scale;
}

}  // namespace platform
