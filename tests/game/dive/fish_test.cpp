#include "game/dive/fish.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "dive_test_world.h"
#include "game/dive/swim.h"
#include "platform/tween/tween_system.h"

namespace game {
namespace {

using testing::DiveWorld;
using testing::TestFishWidth;

TEST(FishKindFromName, EveryFishIsRemovedAndTheRestMustBeANumber) {
  struct Case {
    const char* name;
    int kind;
  };
  // Every "fish" is cut out and spaces around the number are tolerated, so "fishfish7" gives 7.
  // Anything else left over, as in "fish3a", or nothing at all gives kind 0.
  for (const Case c : {Case{"fish3", 3}, Case{"fish51", 51}, Case{"fishfish7", 7}, Case{" fish 12 ", 12},
                       Case{"ticket", 0}, Case{"haixing", 0}, Case{"fish", 0}, Case{"fish3a", 0}, Case{"", 0}}) {
    EXPECT_EQ(FishKindFromName(c.name), c.kind) << '"' << c.name << '"';
  }
}

class FishTest : public ::testing::Test {
 protected:
  // A fish of `kind` in the fish layer at local x, swimming the given way, facing left.
  Fish& Spawn(int kind, float x, bool left) {
    platform::GameObject* o = w.world.Instantiate("FishPrefab/fish" + std::to_string(kind), w.fishLayer, false,
                                                  "fish" + std::to_string(kind));
    o->SetLocalPosition({x, -3000, 0});
    Fish* f = o->GetComponent<Fish>();
    // Set after creation, because a new fish draws its own direction at random.
    f->left = left;
    return *f;
  }
  static float LocalX(const Fish& f) { return f.gameObject().localPosition().x; }
  static platform::Vec3 Euler(const Fish& f) { return f.gameObject().localEulerAngles(); }

  DiveWorld w;
};

TEST_F(FishTest, CreationReadsTheKindAndFitsTheColliderToTheLeftEdge) {
  Fish& f = Spawn(12, 0, true);
  EXPECT_EQ(f.x, 12);
  EXPECT_EQ(f.price, 650);
  EXPECT_FLOAT_EQ(f.yukuan, TestFishWidth(12));
  const auto* rect = f.gameObject().GetComponent<platform::RectTransform>();
  const auto* box = f.gameObject().GetComponent<platform::BoxCollider2D>();
  EXPECT_EQ(rect->pivot, (platform::Vec2{0, 0.5F}));
  EXPECT_EQ(box->size(), rect->size);
  // With the pivot on the left edge, the box must be moved right by half the width, 56 for kind
  // 12, to cover the picture.
  EXPECT_EQ(box->offset(), (platform::Vec2{TestFishWidth(12) / 2, 0}));

  f.SetFishPivotDefault();
  EXPECT_EQ(rect->pivot, (platform::Vec2{0.5F, 0.5F}));
}

TEST_F(FishTest, TurnsAtTheLeftEdgeOnlyAfterReachingItAndShiftsByItsWidth) {
  Fish& f = Spawn(1, -539, true);
  w.Frames(1);
  EXPECT_FLOAT_EQ(LocalX(f), -540);
  EXPECT_TRUE(f.left);

  // At the edge the fish changes direction and stands still for that frame.
  w.Frames(1);
  EXPECT_FLOAT_EQ(LocalX(f), -540);
  EXPECT_FALSE(f.left);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 0, 0}));

  // Then it faces right, about its left edge, so it steps over by its width, and swims on.
  w.Frames(1);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 180, 0}));
  // Kind 1 is 101 wide, so the fish lands at -540 + 101 + 1 = -438.
  EXPECT_FLOAT_EQ(LocalX(f), -540 + TestFishWidth(1) + 1);
}

TEST_F(FishTest, TurnsAtTheRightEdgeTheSameWay) {
  Fish& f = Spawn(2, 539, false);
  // Already rotated to match its direction, so the first frame is a plain step and not a turn.
  f.gameObject().SetLocalEulerAngles({0, 180, 0});
  w.Frames(1);
  EXPECT_FLOAT_EQ(LocalX(f), 540);
  w.Frames(1);
  EXPECT_FLOAT_EQ(LocalX(f), 540);
  EXPECT_TRUE(f.left);
  w.Frames(1);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(LocalX(f), 540 - TestFishWidth(2) - 1);
}

TEST_F(FishTest, StartingRightTurnsInTheFirstFrame) {
  Fish& f = Spawn(3, 100, false);
  w.Frames(1);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 180, 0}));
  EXPECT_FLOAT_EQ(LocalX(f), 100 + TestFishWidth(3) + 1);
  w.Frames(1);
  EXPECT_FLOAT_EQ(LocalX(f), 100 + TestFishWidth(3) + 2);
}

TEST_F(FishTest, ACaughtFishNeitherSwimsNorTurns) {
  Fish& f = Spawn(4, -540, true);
  f.gameObject().SetLocalEulerAngles({0, 180, 0});
  f.SetBeizhua(true);
  w.Frames(5);
  EXPECT_FLOAT_EQ(LocalX(f), -540);
  EXPECT_TRUE(f.left);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 180, 0}));

  // Let go (the driver can), a fish swims on from where it was caught, owing nothing for the wait.
  Fish& g = Spawn(4, 0, true);
  w.Frames(2);
  g.SetBeizhua(true);
  w.Frames(30);
  g.SetBeizhua(false);
  w.Frames(3);
  EXPECT_FLOAT_EQ(LocalX(g), -5);
}

TEST_F(FishTest, ACatchThatShakesThenIsLetGoMatchesOneLookedAtEveryFrame) {
  // On the hook a fish leaves its transform to the shake of the catch, which is applied when looked
  // at; let go, it takes its place back and swims on. Looked at rarely or every frame, the same.
  auto* tweens = w.world.Service<platform::TweenSystem>();
  ASSERT_NE(tweens, nullptr);
  Fish& watched = Spawn(7, 100, true);
  Fish& unwatched = Spawn(7, 100, true);
  w.Frames(3);
  for (Fish* f : {&watched, &unwatched}) {
    f->SetBeizhua(true);
    tweens->PunchRotation(f->gameObject(), {0, 0, 15}, 10, 1, 1).SetEase(platform::Ease::Linear);
  }
  float letGoAt = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    w.Frames(1);
    (void)Euler(watched);
    if (frame == 150) {
      watched.SetBeizhua(false);
      unwatched.SetBeizhua(false);
      letGoAt = LocalX(watched);
    }
    if (frame % 149 == 0 || frame == 400) {
      EXPECT_EQ(Euler(unwatched), Euler(watched)) << "frame " << frame;
      EXPECT_EQ(LocalX(unwatched), LocalX(watched)) << "frame " << frame;
      EXPECT_EQ(unwatched.left, watched.left) << "frame " << frame;
    }
  }
  EXPECT_NE(LocalX(watched), letGoAt) << "let go, it swims";
}

TEST_F(FishTest, AFishNobodyLooksAtIsWhereOneWatchedEveryFrameIs) {
  // Two of each start alike; one is looked at after every frame, the other only now and then. Across
  // turns at both edges, and while the view scrolls the sea, they must agree to the bit.
  struct Pair {
    Fish* watched;
    Fish* unwatched;
  };
  std::vector<Pair> pairs;
  for (const auto& [x, left] : {std::pair{-539.0F, true}, std::pair{0.3F, false}, std::pair{255.7F, true},
                                std::pair{-1.5F, false}, std::pair{511.25F, false}}) {
    pairs.push_back({&Spawn(5, x, left), &Spawn(5, x, left)});
  }
  for (int frame = 1; frame <= 2500; ++frame) {
    w.view->SetLocalPosition({0, static_cast<float>(frame) * 3, 0});
    w.Frames(1);
    for (const Pair& p : pairs) {
      (void)LocalX(*p.watched);
    }
    if (frame % 613 != 0 && frame != 2500) {
      continue;
    }
    for (const Pair& p : pairs) {
      EXPECT_EQ(p.unwatched->gameObject().position(), p.watched->gameObject().position()) << "frame " << frame;
      EXPECT_EQ(Euler(*p.unwatched), Euler(*p.watched)) << "frame " << frame;
      EXPECT_EQ(p.unwatched->left, p.watched->left) << "frame " << frame;
    }
  }
  // Caught, a fish stays where it was when the hook took it, however late it is looked at.
  Fish& f = *pairs[0].unwatched;
  w.Frames(7);
  f.SetBeizhua(true);
  const platform::Vec3 at = f.gameObject().localPosition();
  w.Frames(40);
  EXPECT_EQ(f.gameObject().localPosition(), at);
}

TEST_F(FishTest, SomethingCarriedByAFishMovesWithItEveryFrame) {
  // A child's world place is kept between frames; it must not miss its fish's strokes.
  Fish& f = Spawn(6, 0, true);
  platform::GameObject* rider = w.world.CreateObject("rider", &f.gameObject());
  rider->SetLocalPosition({10, 0, 0});
  w.world.Activate(*rider);
  for (int frame = 1; frame <= 3; ++frame) {
    w.Frames(1);
    const float riderX = rider->position().x;  // first: the fish must not be looked at before
    EXPECT_EQ(riderX, f.gameObject().TransformPoint({10, 0, 0}).x) << "frame " << frame;
  }
}

TEST(SwimFrames, TakeTheVeryFloatsOfSwimmingFrameByFrame) {
  // Starts where one addition could go wrong: at binade edges on both sides of zero, under 1, on
  // and next to the screen's edge, between whole numbers, on and just off the grid of 2^-14, at the
  // largest sizes whole numbers keep, and anywhere at random; bodies facing
  // their heading or not; widths whole and not. The frames are taken in chunks of random length.
  std::mt19937 random(20270104);
  std::vector<float> starts = {0, -0.0F, 0.25F, -0.75F, 1, -1, 1.5F, 511.5F, 512, 512.25F, -512, -511.75F, 539, 539.5F,
                               540, 540.5F, -540, -539.25F, 1000, 255.999F, 0x1p-30F, 63.0625F,
                               // On the grid that crosses the screen in one addition, and just off it.
                               0x1p-14F, 1 + 0x1p-14F, -1023 - 0x1p-14F, 539 + 0x1p-14F, 1 + 0x1p-15F, -700 - 0x1p-15F,
                               -0x1p23F + 1, -0x1p23F, -0x1p23F - 2, 0x1p23F - 1, -0x1p24F - 2};
  std::uniform_real_distribution<float> anywhere(-700, 700);
  for (int i = 0; i < 300; ++i) {
    starts.push_back(anywhere(random));
    // And a float next to a power of two.
    const float edge = std::ldexp(1.0F, static_cast<int>(random() % 10));
    starts.push_back(std::nextafter(edge, i % 2 == 0 ? 0.0F : 2 * edge) * (i % 3 == 0 ? -1.0F : 1.0F));
  }
  for (const float start : starts) {
    for (const float width : {148.0F, 86.5F, 0.0F}) {
      for (const bool left : {true, false}) {
        for (const bool facing : {true, false}) {
          swim::Stroke single{start, left, facing};
          swim::Stroke chunked = single;
          bool singleTurned = false;
          bool chunkTurned = false;
          int frames = 0;
          while (frames < 4000) {
            const auto chunk = static_cast<int>(random() % 700) + 1;
            for (int k = 0; k < chunk; ++k) {
              singleTurned = swim::SwimFrame(single, width) || singleTurned;
            }
            chunkTurned = swim::SwimFrames(chunked, width, static_cast<uint64_t>(chunk)) || chunkTurned;
            frames += chunk;
            ASSERT_EQ(std::bit_cast<uint32_t>(chunked.x), std::bit_cast<uint32_t>(single.x))
                << "from " << start << " width " << width << " left " << left << " facing " << facing << " after "
                << frames << " frames: " << chunked.x << " against " << single.x;
            ASSERT_EQ(chunked.left, single.left);
            ASSERT_EQ(chunked.facing, single.facing);
            ASSERT_EQ(chunkTurned, singleTurned);
          }
        }
      }
    }
  }
}

TEST(SwimFrames, AStrokeTooLongToCountInAFloatIsNotTakenAtOnce) {
  // Whole numbers all the way, but more of them to the edge than a float counts exactly.
  swim::Stroke single{-0x1p24F + 3, false, true};
  swim::Stroke taken = single;
  const uint64_t frames = (uint64_t{1} << 24) + 1000;
  for (uint64_t k = 0; k < frames; ++k) {
    swim::SwimFrame(single, 148);
  }
  swim::SwimFrames(taken, 148, frames);
  EXPECT_EQ(std::bit_cast<uint32_t>(taken.x), std::bit_cast<uint32_t>(single.x)) << taken.x << " against " << single.x;
}

}  // namespace
}  // namespace game
