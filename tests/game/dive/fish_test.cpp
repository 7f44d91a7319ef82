/*
 * Covers how a fish gets its kind from its name, sets itself up on creation, and swims between the
 * edges at -540 and 540. Each swimming test spawns a fish through the hand-built templates, sets
 * its direction, and steps the world frame by frame. A turn takes two frames: the first only flips
 * the direction, the next rotates the fish, shifts it by its width and moves it on.
 */
#include "game/dive/fish.h"

#include <gtest/gtest.h>

#include "dive_test_world.h"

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
  // At the edge and rotated against its direction, a free fish would have reason both to flip and
  // to rotate; being caught must stop both.
  f.gameObject().SetLocalEulerAngles({0, 180, 0});
  f.beizhua = true;
  w.Frames(5);
  EXPECT_FLOAT_EQ(LocalX(f), -540);
  EXPECT_TRUE(f.left);
  EXPECT_EQ(Euler(f), (platform::Vec3{0, 180, 0}));
}

}  // namespace
}  // namespace game
