#include "platform/render/render_texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Step = std::function<void(RenderTexture&)>;

Step StrokeStep(float u0, float v0, float u1, float v1, float radius) {
  return [=](RenderTexture& t) { t.Stroke(u0, v0, u1, v1, radius); };
}

// A picture looked at after every step and one looked at only at the end must come out the same:
// kept strokes are laid in order, on the rows they were made on, and vanish with a wipe or resize.
TEST(RenderTextureTest, KeptStrokesLayAsPaintingAtOnce) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
  };
  const Step wideRows = [](RenderTexture& t) {
    t.width = 80;
    t.height = 30;
  };
  const std::vector<Case> cases = {
      {"one dab", {StrokeStep(0.5F, 0.5F, 0.5F, 0.5F, 0.1F)}},
      {"a zigzag", {StrokeStep(0.1F, 0.1F, 0.9F, 0.3F, 0.05F), StrokeStep(0.9F, 0.3F, 0.1F, 0.6F, 0.05F)}},
      {"off the picture", {StrokeStep(2, 2, 3, 3, 0.1F)}},
      {"wiped between",
       {StrokeStep(0.2F, 0.2F, 0.4F, 0.4F, 0.1F), [](RenderTexture& t) { t.Clear(); },
        StrokeStep(0.6F, 0.6F, 0.8F, 0.7F, 0.1F)}},
      {"resized between",
       {StrokeStep(0.2F, 0.2F, 0.4F, 0.4F, 0.1F), [](RenderTexture& t) { t.width = 50; },
        StrokeStep(0.6F, 0.6F, 0.8F, 0.7F, 0.1F)}},
      {"same pixels, other rows",
       {StrokeStep(0.2F, 0.2F, 0.9F, 0.4F, 0.1F), wideRows, StrokeStep(0.1F, 0.8F, 0.7F, 0.2F, 0.1F)}},
      {"more strokes than are kept", {[](RenderTexture& t) {
         for (int i = 0; i < 5000; ++i) {
           const float u = static_cast<float>(i % 97) / 97.0F;
           t.Stroke(u, 0.5F, u, 0.5F + 0.4F * u, 0.01F);
         }
       }}},
  };
  for (const Case& c : cases) {
    RenderTexture watched;
    RenderTexture unwatched;
    for (RenderTexture* t : {&watched, &unwatched}) {
      t->width = 60;
      t->height = 40;
      t->Clear();
    }
    const uint64_t unwatchedBefore = unwatched.version();
    bool pixelsChanged = false;
    for (const Step& step : c.steps) {
      const std::vector<uint8_t> before = watched.coverage();
      step(watched);
      pixelsChanged = pixelsChanged || watched.coverage() != before;
      step(unwatched);
    }
    EXPECT_EQ(unwatched.coverage(), watched.coverage()) << c.name;
    EXPECT_EQ(unwatched.paintedShare(), watched.paintedShare()) << c.name;
    EXPECT_EQ(unwatched.version() != unwatchedBefore, pixelsChanged) << c.name;
  }
}

// A wipe changes pixels only if a kept stroke reached one; the version tells a front end so.
TEST(RenderTextureTest, WipingAfterAStrokeOffThePictureChangesNothing) {
  RenderTexture t;
  t.width = 20;
  t.height = 20;
  t.Stroke(0.5F, 0.5F, 0.5F, 0.5F, 0.1F);
  t.Clear();
  const uint64_t wiped = t.version();
  t.Stroke(5, 5, 6, 6, 0.1F);
  t.Clear();
  EXPECT_EQ(t.version(), wiped);
  EXPECT_EQ(t.paintedShare(), 0.0F);
}

}  // namespace
}  // namespace platform
