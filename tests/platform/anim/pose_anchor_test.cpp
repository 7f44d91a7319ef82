#include "platform/anim/pose_anchor.h"

#include <gtest/gtest.h>

#include "platform/anim/skeleton_animation.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// The rod tip of a figure follows its pose, and stays put for a pose it has no place for.
TEST(PoseAnchorTest, TheAnchorTakesThePlaceOfTheCurrentPose) {
  TypeRegistry registry;
  RegisterPlatformTypes(registry);
  Log log;
  World world{registry, log};
  GameObject* figure = world.CreateObject("Fisherman");
  auto* skeleton = world.AddComponent<SkeletonAnimation>(*figure);
  GameObject* tip = world.CreateObject("RodTip", figure);
  tip->SetLocalPosition({1, 1, 0});
  auto* anchor = world.AddComponent<PoseAnchor>(*tip);
  anchor->skeleton = RefTo(*skeleton);
  anchor->poses = {"stand", "attack_1"};
  anchor->positions = {{-158, 166, 0}, {163, 193, 0}};
  world.Activate(*figure);

  struct Step {
    const char* pose;
    Vec3 expected;
  };
  const Step steps[] = {
      {"stand", {-158, 166, 0}},
      {"attack_1", {163, 193, 0}},
      {"zzz", {163, 193, 0}},  // not listed: the tip stays where the last pose put it
      {"stand", {-158, 166, 0}},
  };
  for (const Step& step : steps) {
    skeleton->SetAnimation(0, step.pose, false);
    world.RunFrame();
    const Vec3 at = tip->localPosition();
    EXPECT_EQ(at.x, step.expected.x) << step.pose;
    EXPECT_EQ(at.y, step.expected.y) << step.pose;
  }
}

}  // namespace
}  // namespace platform
