#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::Letterbox;
using platform::Vec2;

TEST(Letterbox, KeepsNineBySixteenInAnyWindow) {
  struct Case {
    int w;
    int h;
    float scale;
    float left;
    float top;
  };
  const Case cases[] = {
      {540, 960, 0.5F, 0, 0},     // the default window
      {1080, 1920, 1, 0, 0},      // full size
      {1000, 960, 0.5F, 230, 0},  // too wide: bars left and right
      {540, 1200, 0.5F, 0, 120},  // too tall: bars top and bottom
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.left, c.left) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.top, c.top) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPixelsBecomeCanvasSizedScreenPixelsFromTheBottomLeft) {
  const Letterbox box = Letterbox::Fit(1000, 960);
  const Vec2 topLeft = box.WindowToScreen(230, 0);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1920);
  const Vec2 bottomRight = box.WindowToScreen(770, 960);
  EXPECT_FLOAT_EQ(bottomRight.x, 1080);
  EXPECT_FLOAT_EQ(bottomRight.y, 0);
  // The canvas centre (0, 0) is the middle of the screen, both ways.
  const Vec2 centre = box.CanvasToWindow({0, 0});
  const Vec2 back = box.WindowToScreen(centre.x, centre.y);
  EXPECT_FLOAT_EQ(back.x, 540);
  EXPECT_FLOAT_EQ(back.y, 960);
  // A drag onto the side bar stays on the canvas edge.
  EXPECT_FLOAT_EQ(box.WindowToScreen(5, 480).x, 0);
  EXPECT_FLOAT_EQ(box.WindowToScreen(995, 480).x, 1080);
}

}  // namespace
