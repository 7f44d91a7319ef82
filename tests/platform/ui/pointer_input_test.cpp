/*
 * Drives platform::PointerInput over small scenes of rectangles and checks which object a point
 * hits, which object a press lands on and when that press is delivered. Pointer events are queued
 * first and take effect in the next world.RunFrame(), so the tests read the pointer state and the
 * shared Journal() only after a frame has run. A scene is built first and its root activated
 * before it is raycast or tapped. The last test leaves raycasts aside and compares each object's
 * target count with a fresh recount after random scene edits.
 */
#include "platform/ui/pointer_input.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

// Canvas units and screen pixels agree here: the screen is the 1080 x 1920 reference canvas, so the
// canvas point (x, y) is the screen pixel (x + 540, y + 960).
class PointerInputTest : public ::testing::Test, public WorldFixtureBase {
 protected:
  // Leaves activation to the caller, which does it on the root once the tree is built. With
  // withImage false the object has a rectangle but no graphic, which keeps the canvas roots and
  // holders out of the raycast.
  platform::GameObject* Panel(const std::string& name, platform::GameObject* parent, platform::Vec3 position,
                              platform::Vec2 size, bool withImage = true) {
    platform::GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(position);
    world.AddComponent<platform::RectTransform>(*o)->size = size;
    if (withImage) {
      world.AddComponent<platform::Image>(*o);
    }
    return o;
  }

  // The world belongs to a base class, so it is constructed before this member and outlives it.
  platform::PointerInput pointer{world};

  // Press and release fall in two separate frames, so each call moves the world on by two: a
  // test's first tap releases in frame 2, its second in frame 4. Tap(0, -400) queues the screen
  // pixel (540, 560).
  void Tap(float canvasX, float canvasY) {
    pointer.QueuePointer(true, canvasX + 540, canvasY + 960);
    world.RunFrame();
    pointer.QueuePointerUp();
    world.RunFrame();
  }
};

TEST_F(PointerInputTest, RaycastFindsTheTopmostTarget) {
  platform::GameObject* root = Panel("Canvas", nullptr, {}, {1080, 1920}, false);
  platform::GameObject* back = Panel("Back", root, {0, 0, 0}, {400, 400});
  platform::GameObject* front = Panel("Front", root, {100, 0, 0}, {400, 400});
  platform::GameObject* child = Panel("Child", back, {-150, 0, 0}, {50, 50});
  platform::GameObject* ghost = Panel("Ghost", root, {-150, 0, 0}, {50, 50});
  // The ghost is a later sibling on the same spot as Child, x -175 to -125, so it would win there
  // if it were still a raycast target.
  ghost->GetComponent<platform::Image>()->SetRaycastTarget(false);
  platform::GameObject* hidden = Panel("Hidden", root, {0, 150, 0}, {50, 50});
  hidden->SetActive(false);
  world.Activate(*root);

  // Back spans x -200 to 200 and Front -100 to 300, so both cover x = 150.
  EXPECT_EQ(pointer.RaycastTopmost({150, 0}), front) << "a later sibling draws over an earlier one";
  EXPECT_EQ(pointer.RaycastTopmost({-150, 0}), child) << "a child draws over its parent; no raycast target is skipped";
  EXPECT_EQ(pointer.RaycastTopmost({0, 150}), front) << "an inactive object takes nothing";
  // Child begins at x = -175 and Front at -100, which leaves Back alone here.
  EXPECT_EQ(pointer.RaycastTopmost({-190, 0}), back);
  EXPECT_EQ(pointer.RaycastTopmost({0, 900}), nullptr) << "a rectangle without a graphic takes nothing";

  // Deeper down and across roots: a later sibling's descendant draws over an earlier one's, and a
  // later root over everything before it.
  platform::GameObject* deepBack =
      Panel("DeepBack", Panel("Holder", back, {-150, -150, 0}, {10, 10}, false), {0, 0, 0}, {60, 60});
  // Front's 100 and the holder's -230 put DeepFront at x -140 to -120, left of Front's own edge at
  // -100. The hit at (-130, -150) thus also shows that a parent's rectangle does not clip its
  // descendants.
  platform::GameObject* deepFront =
      Panel("DeepFront", Panel("Holder", front, {-230, -150, 0}, {10, 10}, false), {0, 0, 0}, {20, 20});
  platform::GameObject* overlay = Panel("Overlay", nullptr, {0, 600, 0}, {1080, 200});
  world.Activate(*overlay);
  // Objects were added below root after its first activation, so it is activated again before the
  // raycasts.
  world.Activate(*root);
  EXPECT_EQ(pointer.RaycastTopmost({-130, -150}), deepFront);
  EXPECT_EQ(pointer.RaycastTopmost({-170, -150}), deepBack);
  EXPECT_EQ(pointer.RaycastTopmost({-90, -150}), front) << "over the earlier sibling's whole subtree";
  EXPECT_EQ(pointer.RaycastTopmost({0, 600}), overlay);
  overlay->SetActive(false);
  EXPECT_EQ(pointer.RaycastTopmost({0, 600}), nullptr);
}

TEST_F(PointerInputTest, APressGoesToTheNearestObjectThatTakesPressesAndRunsItsButton) {
  platform::GameObject* root = Panel("Canvas", nullptr, {}, {1080, 1920}, false);
  platform::GameObject* button = Panel("Go", root, {0, -400, 0}, {300, 120});
  auto* b = world.AddComponent<platform::Button>(*button);
  Panel("Icon", button, {0, 0, 0}, {60, 60});
  platform::GameObject* target = world.CreateObject("Target", root);
  world.AddComponent<Probe>(*target)->tag = "target";
  b->onClick.push_back({target->ref(), "Probe.Tick", {}});
  world.Activate(*root);
  world.RunStartPhase();
  Journal().clear();

  Tap(0, -400);  // on the icon, which has no press handler of its own
  EXPECT_EQ(pointer.lastPressTarget(), button);
  // The entry carries @2, the frame of the release: the click runs when the pointer goes up, not
  // when it goes down.
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "target.Tick@2"), Journal().end());

  b->interactable = false;
  Journal().clear();
  Tap(0, -400);
  EXPECT_EQ(pointer.lastPressTarget(), button) << "the press still lands; the button just ignores it";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "target.Tick@4"), 0);

  // A press on nothing forgets the last target.
  Tap(0, 500);
  // At y = 500 there is only the canvas, which has no graphic; the button ends at y = -340.
  EXPECT_EQ(pointer.lastPressTarget(), nullptr);
}

TEST_F(PointerInputTest, PointerReleasedOverAnotherObjectIsNoPress) {
  platform::GameObject* root = Panel("Canvas", nullptr, {}, {1080, 1920}, false);
  platform::GameObject* a = Panel("A", root, {-300, 0, 0}, {100, 100});
  world.AddComponent<Probe>(*a)->tag = "a";
  Panel("B", root, {300, 0, 0}, {100, 100});
  world.Activate(*root);
  world.RunStartPhase();
  Journal().clear();

  pointer.QueuePointer(true, -300 + 540, 960);
  world.RunFrame();
  EXPECT_TRUE(pointer.pointer().held);
  EXPECT_TRUE(pointer.pointer().pressedThisFrame);
  // The move and the release are queued for the same frame, so the release has to be judged at the
  // moved position, over B, and not where the pointer was at the last frame.
  pointer.QueuePointer(false, 300 + 540, 960);
  pointer.QueuePointerUp();
  world.RunFrame();
  EXPECT_TRUE(pointer.pointer().releasedThisFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Press"), 0);

  // The same object does get its press from a plain tap, so the zero above comes from the release
  // elsewhere and not from a handler that never fires.
  Tap(-300, 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Press"), 1);
}

// The raycast passes over branches that count no pointer target, so the counts must follow every
// change to the scene: graphics added and switched, objects moved between branches and destroyed.
TEST_F(PointerInputTest, PointerTargetCountsFollowTheScene) {
  std::mt19937 dice(5);
  std::vector<platform::GameObject*> live;
  auto pick = [&]() { return live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(dice)]; };
  // Counts the slow way, over the object's own components and its whole subtree. The lambda
  // receives itself as an argument because it cannot name itself. It does not look at whether
  // objects are active.
  auto recount = [](const platform::GameObject& o, auto& self) -> uint32_t {
    uint32_t n = 0;
    for (const auto& c : o.components()) {
      n += c->TakesPointer() ? 1 : 0;
    }
    for (const platform::GameObject* child : o.children()) {
      n += self(*child, self);
    }
    return n;
  };
  for (int step = 0; step < 3000; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 5)(dice);
    // An empty list must create, whatever the dice say: pick() would otherwise compute size() - 1
    // from zero and index far out of range.
    if (live.empty() || op == 0) {
      platform::GameObject* parent = live.empty() || dice() % 4 == 0 ? nullptr : pick();
      live.push_back(world.CreateObject("o", parent));
    } else if (op == 1) {
      world.AddComponent<platform::Image>(*pick())->SetRaycastTarget(dice() % 2 == 0);
    } else if (op == 2) {
      world.AddComponent<platform::Text>(*pick());
    } else if (op == 3) {
      if (auto* image = pick()->GetComponent<platform::Image>()) {
        image->SetRaycastTarget(!image->raycastTarget());
      }
    } else if (op == 4) {
      platform::GameObject* o = pick();
      platform::GameObject* parent = dice() % 4 == 0 ? nullptr : pick();
      bool cycle = false;
      for (const platform::GameObject* a = parent; a != nullptr; a = a->parent()) {
        // The walk starts at the new parent itself, so it catches an object picked as its own
        // parent as well as one moved below its descendant.
        cycle = cycle || a == o;
      }
      if (!cycle) {
        o->SetParent(parent, dice() % 2 == 0);
      }
    } else {
      world.Destroy(*pick());
      world.RunFrame();
      // Destroying an object can take listed descendants with it, so the whole list is filtered; a
      // destroyed one left in could be picked in a later step.
      std::erase_if(live, [](const platform::GameObject* o) { return o->destroyed(); });
    }
    for (const platform::GameObject* o : live) {
      // Every live object is compared after every step, so a count that went stale in any ancestor
      // shows at the edit that caused it.
      ASSERT_EQ(o->pointerTargets(), recount(*o, recount)) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace scene_test
