// The tutorial on a scene of its own: the under-sea bottle's catch area through the cycles, and the
// hint's approach that a kill does not stop.
#include "game/onboarding/tutorial.h"

#include <gtest/gtest.h>

#include "game/core/game_types.h"
#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"

namespace game {
namespace {

// Builds a bottle with a catch box, a hint with a canvas group and one target, all wired into a
// Tutorial. The tests call its state methods and run a frame after each, because the call chooses
// the state and the frame acts on it.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    platform::RegisterPlatformTypes(registry);
    platform::RegisterPhysics2DTypes(registry);
    RegisterOnboardingTypes(registry);
    world.SetService<platform::KeyValueStore>(&store);
    tweens = &world.CreateSystem<platform::TweenSystem>();

    platform::GameObject* bottle = world.CreateObject("shuixiaping");
    box = world.AddComponent<platform::BoxCollider2D>(*bottle);
    // Starts at the normal size, so a guided size seen later must come from the tutorial.
    box->SetSize(Tutorial::kNormalCatchArea);
    hint = world.CreateObject("tishi");
    auto* group = world.AddComponent<platform::CanvasGroup>(*hint);
    target = world.CreateObject("target");
    target->SetLocalPosition({0, -500, 0});
    platform::GameObject* object = world.CreateObject("Tutorial");
    tutorial = world.AddComponent<Tutorial>(*object);
    tutorial->shuixiaping = bottle->ref();
    tutorial->tishi = platform::RefTo(*group);
    // Both entries name the same target, so the hint heads for y -500 whichever is used.
    tutorial->destiPos = {target->ref(), target->ref()};
    for (platform::GameObject* o : {bottle, hint, target, object}) {
      world.Activate(*o);
    }
    world.RunStartPhase();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  platform::TypeRegistry registry;
  platform::Log log;
  platform::MemoryStore store{log};
  // Uses the registry, log and store, so it is declared after them and destroyed first.
  platform::World world{registry, log};
  platform::TweenSystem* tweens = nullptr;
  platform::BoxCollider2D* box = nullptr;
  platform::GameObject* hint = nullptr;
  platform::GameObject* target = nullptr;
  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, TheCatchAreaStaysLargeBetweenCyclesAndShrinksWhenTheSecondEnds) {
  tutorial->SecondTutorial();
  Frames(1);
  EXPECT_EQ(box->size().y, Tutorial::kGuidedCatchArea.y);
  tutorial->EndTutorial();
  Frames(1);
  EXPECT_EQ(box->size().x, Tutorial::kGuidedCatchArea.x);
  EXPECT_EQ(box->size().y, Tutorial::kGuidedCatchArea.y);
  // The first end leaves one cycle to go and the step at 1, so the guided area stays; the second
  // takes cishu to 0 and brings the normal size back.
  EXPECT_EQ(tutorial->cishu, 1);
  EXPECT_EQ(tutorial->step, 1);
  EXPECT_TRUE(tutorial->NeedTutorial());
  tutorial->EndTutorial();
  Frames(1);
  EXPECT_EQ(box->size().x, Tutorial::kNormalCatchArea.x);
  EXPECT_EQ(box->size().y, Tutorial::kNormalCatchArea.y);
  EXPECT_EQ(tutorial->cishu, 0);
  EXPECT_FALSE(tutorial->NeedTutorial());
  // The fallback is 1, so a 0 here shows that the end was stored.
  EXPECT_EQ(store.GetInt("tutorial", 1), 0);
  // Off for good: no state acts any more.
  tutorial->SecondTutorial();
  Frames(1);
  // The call still changes the state, yet the frame leaves the box alone.
  EXPECT_EQ(tutorial->currentTutorialState, tutorialState::second);
  EXPECT_EQ(box->size().y, Tutorial::kNormalCatchArea.y);
}

TEST_F(TutorialTest, AKillDuringTheApproachLeavesItRunningAndItsArrivalStillStartsTheBob) {
  tutorial->SecondTutorial();
  Frames(1);
  EXPECT_FALSE(tweens->IsActive(tutorial->tweener)) << "the approach is not kept in tweener";
  tutorial->ThirdTutorial();  // kills nothing: the approach goes on
  Frames(1);
  EXPECT_EQ(tutorial->step, 3);
  // Long enough for the approach to reach the target and the bob to start.
  Frames(30);
  EXPECT_TRUE(tweens->IsActive(tutorial->tweener)) << "the approach arrived and the bob began";
  // Between -501.1 and -500.5: the hint has come down to the target at -500 and the bob has
  // carried it slightly past.
  EXPECT_NEAR(hint->position().y, -500.8F, 0.3F);
  // The next kill stops the bob where it is.
  tutorial->BeginTutorial();
  Frames(1);
  tutorial->ThirdTutorial();
  Frames(1);
  // Read after the frame that handles the kill; ten further frames must not move the hint.
  const float stopped = hint->position().y;
  Frames(10);
  EXPECT_FLOAT_EQ(hint->position().y, stopped);
}

}  // namespace
}  // namespace game
