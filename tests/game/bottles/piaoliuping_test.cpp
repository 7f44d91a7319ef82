#include "game/bottles/piaoliuping.h"

#include <gtest/gtest.h>

#include <vector>

#include "bottle_world.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

using testing::BottleWorld;

constexpr platform::Vec3 kRest{-300, 700, 0};

class PiaoliupingTest : public ::testing::Test {
 protected:
  PiaoliupingTest() {
    bottle = w.world.CreateObject("ping");
    waves = w.world.CreateObject("bolang_img", bottle);
    tips = w.world.CreateObject("tips", bottle);
    nei = w.world.CreateObject("nei", bottle);
    plp = w.world.AddComponent<Piaoliuping>(*bottle);
    plp->startpos = kRest;
    plp->startrot = {0, 0, 10};
    plp->nei = nei->ref();
    // Where the scene left it before it is first shown: enabling must put it back at rest.
    bottle->SetLocalPosition({0, 0, 0});
    w.world.Activate(*bottle);
  }

  [[nodiscard]] float DipBelowRest() const { return kRest.y - bottle->localPosition().y; }

  BottleWorld w;
  platform::GameObject* bottle = nullptr;
  platform::GameObject* waves = nullptr;
  platform::GameObject* tips = nullptr;
  platform::GameObject* nei = nullptr;
  Piaoliuping* plp = nullptr;
};

TEST_F(PiaoliupingTest, BobsFiftyUnitsDownAndBackEveryHundredFrames) {
  EXPECT_EQ(bottle->localPosition(), kRest);
  EXPECT_EQ(bottle->localEulerAngles(), (platform::Vec3{0, 0, 10}));
  // Frame n places the bottle by the phase before its step: (n - 1) * 0.02.
  struct Sample {
    int frames;
    float dip;
  };
  const std::vector<Sample> samples = {{1, 0}, {26, 25}, {51, 50}, {76, 25}, {101, 0}, {151, 50}, {201, 0}};
  int run = 0;
  for (const Sample& s : samples) {
    w.Frames(s.frames - run);
    run = s.frames;
    EXPECT_NEAR(DipBelowRest(), s.dip, 0.01F) << "after " << s.frames << " frames";
    EXPECT_EQ(bottle->localPosition().x, kRest.x);
  }
  // The phase never lands on exactly 1.0, so it never snaps back: no jump at the top of a wave.
  EXPECT_NEAR(plp->speed, 201 * Piaoliuping::kBobStep, 0.01F);
}

TEST_F(PiaoliupingTest, ShowingAgainRestsTheBottleAndKeepsThePhase) {
  w.Frames(30);
  const float phase = plp->speed;
  plp->dian = true;
  bottle->SetActive(false);
  bottle->SetActive(true);
  EXPECT_EQ(bottle->localPosition(), kRest);
  w.Frames(5);
  EXPECT_EQ(bottle->localPosition(), kRest) << "a tapped bottle keeps still";
  EXPECT_FLOAT_EQ(plp->speed, phase);
}

TEST_F(PiaoliupingTest, TheTapJumpsSpinsSinksAndSplashes) {
  w.Frames(10);
  w.TakeSounds();
  // Tapped mid-bob, the jump starts from where the wave has the bottle and comes back there.
  const float tappedAt = bottle->localPosition().y;
  ASSERT_LT(tappedAt, kRest.y);
  plp->Dianle();
  EXPECT_TRUE(plp->dian);
  EXPECT_FALSE(nei->activeSelf());
  EXPECT_FALSE(waves->activeSelf());
  EXPECT_FALSE(tips->activeSelf());

  // Up and back down over 0.8 s (two yo-yo runs of 0.4 s), spinning 30 degrees a frame.
  float highest = -1e9F;
  for (int f = 0; f < 48; ++f) {
    w.Frames(1);
    highest = std::max(highest, bottle->localPosition().y);
  }
  EXPECT_NEAR(highest, kRest.y + 200, 1);
  EXPECT_NEAR(bottle->localPosition().y, tappedAt, 1);
  EXPECT_FLOAT_EQ(bottle->localEulerAngles().z, 10 - 48 * 30);
  EXPECT_TRUE(bottle->activeSelf());

  // Then down below the rest position in 0.2 s, still spinning; gone with the splash.
  w.Frames(11);
  EXPECT_LT(bottle->localPosition().y, kRest.y - 150);
  EXPECT_TRUE(bottle->activeSelf());
  EXPECT_TRUE(w.TakeSounds().empty());
  w.Frames(2);
  EXPECT_FALSE(bottle->activeSelf());
  EXPECT_NEAR(bottle->localPosition().y, kRest.y - 200, 0.01F);
  EXPECT_FLOAT_EQ(bottle->localEulerAngles().z, 10 - 60 * 30);
  EXPECT_EQ(w.TakeSounds(), (std::vector<int>{14}));

  // Shown again later, it is back at rest with its waves and hint, and still tapped until the
  // daily counter says otherwise.
  bottle->SetActive(true);
  EXPECT_EQ(bottle->localPosition(), kRest);
  EXPECT_EQ(bottle->localEulerAngles(), (platform::Vec3{0, 0, 10}));
  EXPECT_TRUE(waves->activeSelf());
  EXPECT_TRUE(tips->activeSelf());
  EXPECT_TRUE(plp->dian);
}

}  // namespace
}  // namespace game
