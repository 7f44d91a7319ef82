/*
 * Checks how a view offset becomes the metres on the display, and that the text is rewritten only
 * when needed. The conversion is tried alone first, then a readout wired to a text and a game
 * manager is driven by moving the view and running single frames.
 */
#include "game/dive/depth_readout.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "dive_test_world.h"
#include "game/dive/dive_rules.h"
#include "platform/ui/text.h"

namespace game {
namespace {

TEST(DepthReadoutTest, MetresCountFromTheFirstScreenDownAndEveryLineReadsItsLengthAtTheBottom) {
  struct Case {
    float offset;
    int metres;
  };
  // Counting starts at 1920 with 192 units a metre, rounded down: 2111 leaves 191 and reads 0,
  // 2112 reads 1.
  const Case cases[] = {{0, 0}, {400, 0}, {1920, 0}, {2111, 0}, {2112, 1}, {-50, 0}, {3840, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(DepthReadout::Metres(c.offset), c.metres) << c.offset;
  }
  // Whole tens only, since DiveDepth drops the rest: 39 also gives 7680, which reads 30.
  for (const int line : {30, 40, 100, 510}) {
    EXPECT_EQ(DepthReadout::Metres(static_cast<float>(dive::DiveDepth(line))), line) << line;
  }
}

TEST(DepthReadoutTest, WritesItsTextOnlyWhenTheShownMetreChanges) {
  testing::DiveWorld w;
  platform::GameObject* display = w.world.CreateObject("Depth");
  auto* text = w.world.AddComponent<platform::Text>(*display);
  auto* readout = w.world.AddComponent<DepthReadout>(*display);
  readout->text = platform::RefTo(*text);
  readout->gm = platform::RefTo(*w.gm);
  w.world.Activate(*display);

  w.view->SetLocalPosition({0, 7679, 0});
  w.Frames(1);
  EXPECT_EQ(text->text(), "29 m");
  const uint64_t version = text->version();
  // The ascent's 12 units a frame stay within one metre (192 units) for 15 frames.
  for (int i = 0; i < 15; ++i) {
    w.view->SetLocalPosition(w.view->localPosition() + platform::Vec3{0, -12, 0});
    w.Frames(1);
  }
  EXPECT_EQ(text->version(), version);
  // The offset goes from 7499 to 7487, and (7487 - 1920) / 192 falls just below 29.
  w.view->SetLocalPosition(w.view->localPosition() + platform::Vec3{0, -12, 0});
  w.Frames(1);
  EXPECT_EQ(text->text(), "28 m");
  // Written over by something else, it shows the depth again at the next frame.
  text->SetText("");
  w.Frames(1);
  EXPECT_EQ(text->text(), "28 m");
}

}  // namespace
}  // namespace game
