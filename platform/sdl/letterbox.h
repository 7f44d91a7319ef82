#pragma once

#include "platform/core/math.h"

namespace platform {

// Where the 1080 x 1920 reference canvas sits in a window of any size: scaled to fit, centred, with
// bars on the two sides that are too long, so the game always keeps its 9:16 portrait shape.
struct Letterbox {
  float scale = 0.5F;  // window pixels per canvas unit
  float left = 0;      // window pixels of the bar on the left
  float top = 0;       // window pixels of the bar at the top
  int windowWidth = 540;
  int windowHeight = 960;

  static Letterbox Fit(int windowWidth, int windowHeight);

  // Canvas units (origin at the centre, y up) to window pixels (origin top-left, y down).
  [[nodiscard]] Vec2 CanvasToWindow(Vec2 canvas) const;
  // Window pixels to the pixels of a canvas-sized screen (origin bottom-left, y up), which is what
  // the world's pointer takes once the world's screen is set to the canvas size. Points on the bars
  // are clamped onto the canvas edge, so a drag that strays off the picture keeps steering.
  [[nodiscard]] Vec2 WindowToScreen(float windowX, float windowY) const;
  // The size of the canvas picture in window pixels.
  [[nodiscard]] float pictureWidth() const;
  [[nodiscard]] float pictureHeight() const;
};

}  // namespace platform
