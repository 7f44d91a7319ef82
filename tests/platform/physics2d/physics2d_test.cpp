#include "platform/physics2d/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Notes every trigger enter its object receives.
class Recorder : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override {
    entered.push_back(other.gameObject().name());
    if (onEnter) {
      onEnter(other);
    }
  }
  std::vector<std::string> entered;
  std::function<void(Collider2D&)> onEnter;
};

class Physics2DTest : public ::testing::Test {
 protected:
  Physics2DTest() {
    RegisterPhysics2DTypes(registry);
    Register<Recorder>(registry, "Recorder");
  }

  // The hook: a vertical trigger capsule 40 wide and 100 tall.
  GameObject* Hook(Vec3 at) { return HookIn(world, at); }
  static GameObject* HookIn(World& in, Vec3 at) {
    GameObject* o = in.CreateObject("hook");
    o->SetLocalPosition(at);
    auto* c = in.AddComponent<CapsuleCollider2D>(*o);
    c->SetSize({40, 100});
    c->SetIsTrigger(true);
    in.AddComponent<Recorder>(*o);
    in.Activate(*o);
    return o;
  }
  // A sea far below the origin and twice the size, as a deep dive's is.
  static GameObject* DeepSea(World& in) {
    GameObject* sea = in.CreateObject("sea");
    in.Activate(*sea);
    sea->SetLocalPosition({0, 90'000, 0});
    sea->SetLocalScale({2, 2, 2});
    return sea;
  }
  GameObject* Fish(const std::string& name, Vec3 at, Vec2 size = {100, 40}, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(at);
    world.AddComponent<BoxCollider2D>(*o)->SetSize(size);
    world.AddComponent<Recorder>(*o);
    world.Activate(*o);
    return o;
  }
  static std::vector<std::string>& Entered(GameObject* o) { return o->GetComponent<Recorder>()->entered; }
  // A world of its own, with its physics, for one case of a table.
  struct CaseWorld {
    explicit CaseWorld(const TypeRegistry& types) : world{types, log} {}
    Log log;
    World world;
    Physics2D physics{world};
  };
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
  Physics2D physics{world};
};

// A collider on an object never shown joins when the physics is made but is never created, so only
// the destroy of its object takes it off the list, and its place in the world goes to the next.
TEST_F(Physics2DTest, ColliderNeverCreatedLeavesWithItsObject) {
  Log quiet;
  World w{registry, quiet};
  GameObject* hidden = w.CreateObject("hidden");
  w.AddComponent<BoxCollider2D>(*hidden);
  GameObject* kept = w.CreateObject("kept");
  w.AddComponent<BoxCollider2D>(*kept);
  Physics2D late{w};  // the hidden colliders join now
  ASSERT_EQ(late.colliderCount(), 2U);
  w.Destroy(*hidden);
  w.RunFrame();
  EXPECT_EQ(late.colliderCount(), 1U);
  GameObject* next = w.CreateObject("next");  // takes the freed place
  w.AddComponent<BoxCollider2D>(*next);
  w.Activate(*next);
  w.RunFrame();
  EXPECT_EQ(late.colliderCount(), 2U);
  w.Destroy(*kept);
  w.Destroy(*next);
  w.RunFrame();
  EXPECT_EQ(late.colliderCount(), 0U);
}

TEST_F(Physics2DTest, BothSidesHearOneEnterPerOverlap) {
  GameObject* hook = Hook({0, 0, 0});
  GameObject* fish = Fish("fish1", {500, 0, 0});
  Frames(2);
  EXPECT_TRUE(Entered(hook).empty());

  fish->SetLocalPosition({60, 0, 0});  // its left edge at 10 reaches into the capsule
  Frames(1);
  EXPECT_EQ(Entered(hook), std::vector<std::string>{"fish1"});
  EXPECT_EQ(Entered(fish), std::vector<std::string>{"hook"});

  Frames(5);  // still overlapping: nothing more
  EXPECT_EQ(Entered(hook).size(), 1U);

  fish->SetLocalPosition({500, 0, 0});
  Frames(1);
  fish->SetLocalPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(Entered(hook).size(), 2U) << "enters again after coming apart";
  EXPECT_EQ(Entered(fish).size(), 2U);
}

TEST_F(Physics2DTest, PlainCollidersReportNothingAndTwoTriggersMeetOnce) {
  GameObject* a = Fish("a", {0, 0, 0});
  GameObject* b = Fish("b", {10, 0, 0});
  Frames(2);
  EXPECT_TRUE(Entered(a).empty());
  EXPECT_TRUE(Entered(b).empty());

  a->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  b->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  Frames(2);
  EXPECT_EQ(Entered(a), std::vector<std::string>{"b"});
  EXPECT_EQ(Entered(b), std::vector<std::string>{"a"});
}

TEST_F(Physics2DTest, OnlyLiveCollidersCountAndComingBackIsANewEnter) {
  GameObject* hook = Hook({0, 0, 0});
  auto* hookCollider = hook->GetComponent<CapsuleCollider2D>();
  hookCollider->SetEnabled(false);  // the descent: nothing is caught
  GameObject* fish = Fish("fish2", {0, 0, 0});
  Frames(3);
  EXPECT_TRUE(Entered(hook).empty());

  hookCollider->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Entered(hook).size(), 1U);

  fish->SetActive(false);
  Frames(1);
  fish->SetActive(true);
  Frames(1);
  EXPECT_EQ(Entered(hook).size(), 2U);

  hookCollider->SetEnabled(false);
  Frames(1);
  hookCollider->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Entered(hook).size(), 3U);
}

TEST_F(Physics2DTest, TheTransformPlacesTheBox) {
  // A fish pivoted on its left edge: the box is offset by half its width, and a fish turned to swim
  // right (180 degrees about y) has its body on the other side of its position.
  GameObject* hook = Hook({50, 0, 0});
  hook->GetComponent<CapsuleCollider2D>()->SetSize({2, 100});
  GameObject* sea = world.CreateObject("sea");
  world.Activate(*sea);
  sea->SetLocalScale({1.3F, 1.3F, 1.3F});
  GameObject* fish = Fish("fish3", {76.9F, 0, 0}, {100, 40}, sea);  // at world x 100
  fish->GetComponent<BoxCollider2D>()->SetOffset({50, 0});
  Frames(1);
  EXPECT_TRUE(Entered(hook).empty()) << "the body spans world x 100 to 230";

  fish->SetLocalEulerAngles({0, 180, 0});
  Frames(1);
  EXPECT_EQ(Entered(hook), std::vector<std::string>{"fish3"}) << "turned, it spans world x -30 to 100";
}

TEST_F(Physics2DTest, HandlersMayDestroyAndHideDuringDelivery) {
  GameObject* hook = Hook({0, 0, 0});
  GameObject* first = Fish("first", {500, 0, 0});
  GameObject* second = Fish("second", {500, 0, 0});
  // The first fish to be touched destroys itself and hides the second before it hears its own enter.
  first->GetComponent<Recorder>()->onEnter = [&](Collider2D&) {
    world.Destroy(*first);
    second->SetActive(false);
  };
  Frames(1);
  first->SetLocalPosition({0, 0, 0});
  second->SetLocalPosition({0, 10, 0});
  Frames(1);
  EXPECT_EQ(Entered(hook), (std::vector<std::string>{"first", "second"})) << "collected before delivery";
  EXPECT_TRUE(Entered(second).empty()) << "hidden before its turn";
  EXPECT_EQ(world.Find("first"), nullptr);
  EXPECT_EQ(physics.colliderCount(), 2U);

  second->SetActive(true);
  Frames(1);
  EXPECT_EQ(Entered(hook).size(), 3U);
  EXPECT_EQ(Entered(second), std::vector<std::string>{"hook"});
}

// Fish that touch the hook in the same frame enter in the order their colliders joined; one that
// leaves hands its place to the last. Hiding and showing, or switching off and on, keeps places.
TEST_F(Physics2DTest, SimultaneousEntersComeInTheOrderTheCollidersJoined) {
  GameObject* hook = Hook({0, 0, 0});
  GameObject* school = world.CreateObject("school");
  world.Activate(*school);
  std::vector<GameObject*> fish;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    fish.push_back(Fish(name, {500, 0, 0}, {100, 40}, school));
  }
  Frames(1);
  world.Destroy(*fish[1]);  // "e" takes b's place
  fish[2]->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Frames(1);
  fish[2]->GetComponent<BoxCollider2D>()->SetEnabled(true);
  school->SetActive(false);
  school->SetActive(true);
  for (GameObject* f : fish) {
    if (f != fish[1]) {
      f->SetLocalPosition({0, 0, 0});
    }
  }
  Frames(1);
  EXPECT_EQ(Entered(hook), (std::vector<std::string>{"a", "e", "c", "d"}));
}

// Far boxes are passed over by their bounds in their parent's space; near the edge of the trigger the
// exact test decides, so a box just overlapping still enters and one just touching does not, under a
// moved and scaled parent far from the origin.
TEST_F(Physics2DTest, PassingOverFarBoxesNeverHidesAnOverlap) {
  struct Case {
    const char* what;
    Vec3 at;  // the box's place in the sea's space
    bool enters;
  };
  // The capsule spans world x -20 to 20 and y -50 to 50; the box is 100 by 40 in the sea's space,
  // scaled by 2 in the world.
  const Case cases[] = {
      {"right edge on the capsule's left side", {-60, -45'000, 0}, false},
      {"right edge just past it", {-59.99F, -45'000, 0}, true},
      {"left edge just short of the right side", {59.99F, -45'000, 0}, true},
      {"top edge on the capsule's bottom", {0, -45'045, 0}, false},
      {"top edge just above it", {0, -45'044.99F, 0}, true},
      {"bottom edge well inside", {0, -45'020, 0}, true},
      {"a screen away", {0, -44'000, 0}, false},
  };
  for (const Case& c : cases) {
    CaseWorld one{registry};
    World& caseWorld = one.world;
    GameObject* sea = DeepSea(caseWorld);
    GameObject* hook = HookIn(caseWorld, {0, 0, 0});
    GameObject* box = caseWorld.CreateObject("box", sea);
    box->SetLocalPosition(c.at);
    caseWorld.AddComponent<BoxCollider2D>(*box)->SetSize({100, 40});
    caseWorld.Activate(*box);
    caseWorld.RunFrame();
    EXPECT_EQ(Entered(hook).size(), c.enters ? 1U : 0U) << c.what;
  }
}

// A turned box is passed over by a square around its position that no turn could leave, however far
// its offset and its scale carry its corners; at the edge of the trigger the exact test decides.
TEST_F(Physics2DTest, PassingOverFarTurnedBoxesNeverHidesAnOverlap) {
  struct Case {
    const char* what;
    float x;  // the box's place along x in the sea's space, level with the hook
    Vec3 turn;
    Vec3 scale;
    Vec2 offset;
    bool enters;
  };
  // The sea doubles everything. The capsule's straight sides are at world x -20 and 20; a 100 by 40
  // box turned by 45 degrees reaches 49.5 to either side, by 120.2 when stretched three times along
  // its length, and a half turn takes its offset to the other side.
  const Case cases[] = {
      {"turned, right corner short of the capsule", -59.6F, {0, 0, 45}, {1, 1, 1}, {0, 0}, false},
      {"turned, right corner on it", -59.4F, {0, 0, 45}, {1, 1, 1}, {0, 0}, true},
      {"stretched, short of it", -130.4F, {0, 0, 45}, {3, 1, 1}, {0, 0}, false},
      {"stretched, on it", -130.0F, {0, 0, 45}, {3, 1, 1}, {0, 0}, true},
      {"offset turned onto the hook", 200, {0, 0, 180}, {1, 1, 1}, {200, 0}, true},
      {"offset turned just onto it", 259, {0, 0, 180}, {1, 1, 1}, {200, 0}, true},
      {"offset turned just past it", 261, {0, 0, 180}, {1, 1, 1}, {200, 0}, false},
      {"a screen away", -1000, {0, 0, 45}, {1, 1, 1}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    CaseWorld one{registry};
    World& caseWorld = one.world;
    GameObject* sea = DeepSea(caseWorld);
    GameObject* hook = HookIn(caseWorld, {0, 0, 0});
    GameObject* box = caseWorld.CreateObject("box", sea);
    box->SetLocalPosition({c.x, -45'000, 0});
    box->SetLocalEulerAngles(c.turn);
    box->SetLocalScale(c.scale);
    auto* collider = caseWorld.AddComponent<BoxCollider2D>(*box);
    collider->SetSize({100, 40});
    collider->SetOffset(c.offset);
    caseWorld.Activate(*box);
    caseWorld.RunFrame();
    EXPECT_EQ(Entered(hook).size(), c.enters ? 1U : 0U) << c.what;
  }
}

// A turned trigger looks for what is near by bounds found without its turn, so they must hold its
// shape to the last bit: a box overlapping the shape's left or right edge by one float enters, and
// one only touching it does not, however the trigger is turned and stretched and its sea is placed
// and scaled. A square turned by 45 degrees puts its corners, and an offset along its diagonal,
// right on the bounds.
TEST_F(Physics2DTest, ATurnedTriggerMeetsWhatOverlapsItByOneFloat) {
  struct Case {
    const char* what;
    float turn;
    Vec3 scale;
    float side;
    Vec2 offset;
    Vec3 seaAt;
    Vec3 seaScale;
    Vec3 at;  // in the sea
  };
  const Vec3 deep{3000.3F, 90'000, 0};
  const Vec3 doubled{2, 2, 2};
  const Vec3 atTheHook{-1000.7F, -45'000, 0};
  const Case cases[] = {
      {"a square turned by 45 degrees", 45, {1, 1, 1}, 100, {0, 0}, deep, doubled, atTheHook},
      {"offset along its diagonal", 45, {1, 1, 1}, 100, {30, 30}, deep, doubled, atTheHook},
      {"by 135 degrees in a mirrored sea", 135, {1, 1, 1}, 100, {30, 30}, deep, {-2, 2, 2}, atTheHook},
      {"stretched along one side", 30, {3, 0.5F, 1}, 100, {0, 0}, deep, doubled, atTheHook},
      {"a quarter turn", 90, {1, 1, 1}, 100, {-25, 0}, deep, {0.75F, 2, 2}, atTheHook},
  };
  for (const Case& c : cases) {
    for (const bool right : {true, false}) {
      for (const bool overlaps : {true, false}) {
        CaseWorld one{registry};
        World& caseWorld = one.world;
        GameObject* sea = caseWorld.CreateObject("sea");
        caseWorld.Activate(*sea);
        sea->SetLocalPosition(c.seaAt);
        sea->SetLocalScale(c.seaScale);
        GameObject* bottle = caseWorld.CreateObject("bottle", sea);
        bottle->SetLocalPosition(c.at);
        bottle->SetLocalEulerAngles({0, 0, c.turn});
        bottle->SetLocalScale(c.scale);
        auto* trigger = caseWorld.AddComponent<BoxCollider2D>(*bottle);
        trigger->SetSize({c.side, c.side});
        trigger->SetOffset(c.offset);
        trigger->SetIsTrigger(true);
        caseWorld.AddComponent<Recorder>(*bottle);
        caseWorld.Activate(*bottle);
        Shape2D shape;
        trigger->WorldShape(shape);
        // The box's edge lies on its position: its offset is half its width, towards the trigger.
        const float edge = right ? shape.max.x : shape.min.x;
        const float inward = right ? -INFINITY : INFINITY;
        GameObject* box = caseWorld.CreateObject("box");
        box->SetLocalPosition({overlaps ? std::nextafter(edge, inward) : edge, (shape.min.y + shape.max.y) / 2, 0});
        auto* collider = caseWorld.AddComponent<BoxCollider2D>(*box);
        collider->SetSize({100, 10});
        collider->SetOffset({right ? 50.0F : -50.0F, 0});
        caseWorld.Activate(*box);
        caseWorld.RunFrame();
        EXPECT_EQ(Entered(bottle).size(), overlaps ? 1U : 0U)
            << c.what << (right ? ", right edge" : ", left edge") << (overlaps ? ", overlapping" : ", touching");
      }
    }
  }
}

// A fish far from a hook at the origin (spanning x -20 to 20, y -50 to 50), in a sea with a second
// layer 1000 above it, and the changes that bring it onto the hook.
struct FiledBoxScene {
  GameObject* sea;
  GameObject* reef;
  GameObject* fish;
  BoxCollider2D* box;

  void MoveToTheHook() const { fish->SetLocalPosition({0, 0, 0}); }
  void MoveTwiceAFrameApart() const {
    fish->SetLocalPosition({0, 200, 0});
    fish->world().RunFrame();
    MoveToTheHook();
  }
  void TurnInThePlane() const { fish->SetLocalEulerAngles({0, 0, -90}); }
  void TurnAboutY() const { fish->SetLocalEulerAngles({0, 180, 0}); }
  void StretchUpright() const { fish->SetLocalScale({1, 80, 1}); }
  void Reparent() const {
    fish->SetParent(reef, false);
    fish->SetLocalPosition({0, -1000, 0});
  }
  void GrowUpright() const { box->SetSize({100, 700}); }
  void ShiftDown() const { box->SetOffset({0, -300}); }
  void SwitchOffMoveSwitchOn() const {
    box->SetEnabled(false);
    MoveToTheHook();
    box->SetEnabled(true);
  }
  void HideMoveShow() const {
    fish->SetActive(false);
    MoveToTheHook();
    fish->SetActive(true);
  }
  void MoveTheSea() const { sea->SetLocalPosition({0, -300, 0}); }
  void SquashTheSea() const { sea->SetLocalScale({1, 0.001F, 1}); }
  // With the sea's centre 300 up and the fish to its left, a quarter turn brings the fish below it.
  void TurnTheSea() const {
    sea->SetLocalPosition({0, 300, 0});
    sea->SetLocalEulerAngles({0, 0, 90});
  }
};

// A box is passed over by the place it was filed at, so every change that can move it onto the hook
// must file it again; a sideways swim and a change of the whole sea need not, and still reach it.
// Each fish is filed by a first frame, then one change brings it on.
TEST_F(Physics2DTest, EveryChangeThatMovesAFiledBoxOntoTheHookIsSeen) {
  using S = FiledBoxScene;
  struct Case {
    const char* what;
    Vec3 at;  // in the sea
    Vec2 size;
    void (S::*change)() const;
  };
  const Case cases[] = {
      {"its local y", {0, 300, 0}, {100, 40}, &S::MoveToTheHook},
      {"its y twice, a frame apart", {0, 300, 0}, {100, 40}, &S::MoveTwiceAFrameApart},
      {"a turn in the plane", {0, 300, 0}, {600, 10}, &S::TurnInThePlane},
      {"its scale", {0, 300, 0}, {40, 10}, &S::StretchUpright},
      {"its parent", {0, 300, 0}, {100, 40}, &S::Reparent},
      {"its size", {0, 300, 0}, {100, 40}, &S::GrowUpright},
      {"its offset", {0, 300, 0}, {100, 40}, &S::ShiftDown},
      {"switched off, moved, switched on", {0, 300, 0}, {100, 40}, &S::SwitchOffMoveSwitchOn},
      {"hidden, moved, shown", {0, 300, 0}, {100, 40}, &S::HideMoveShow},
      {"swimming sideways", {500, 0, 0}, {100, 40}, &S::MoveToTheHook},
      {"turning about y", {70, 0, 0}, {100, 40}, &S::TurnAboutY},
      {"the sea moving", {0, 300, 0}, {100, 40}, &S::MoveTheSea},
      {"the sea squashed", {0, 300, 0}, {100, 40}, &S::SquashTheSea},
      {"the sea turned in the plane", {-300, 0, 0}, {100, 40}, &S::TurnTheSea},
  };
  for (const Case& c : cases) {
    CaseWorld one{registry};
    World& caseWorld = one.world;
    S scene{};
    scene.sea = caseWorld.CreateObject("sea");
    scene.reef = caseWorld.CreateObject("reef");
    scene.reef->SetLocalPosition({0, 1000, 0});
    caseWorld.Activate(*scene.sea);
    caseWorld.Activate(*scene.reef);
    GameObject* hook = HookIn(caseWorld, {0, 0, 0});
    scene.fish = caseWorld.CreateObject("fish", scene.sea);
    scene.fish->SetLocalPosition(c.at);
    scene.box = caseWorld.AddComponent<BoxCollider2D>(*scene.fish);
    scene.box->SetSize(c.size);
    scene.box->SetOffset({c.size.x / 2, 0});  // pivoted on its left edge, as the game's fish are
    caseWorld.Activate(*scene.fish);
    caseWorld.RunFrame();
    ASSERT_TRUE(Entered(hook).empty()) << c.what;
    (scene.*c.change)();
    caseWorld.RunFrame();
    EXPECT_EQ(Entered(hook), std::vector<std::string>{"fish"}) << c.what;
  }
}

// The hook's shape is kept while nothing it is made from changes, so each change must be seen: a
// 40 by 100 hook under a rig at the origin, with a box from x 40 to 140 beside it, and the changes
// that reach over to the box.
TEST_F(Physics2DTest, EveryChangeThatReachesTheHookOverToABoxIsSeen) {
  struct Case {
    const char* what;
    std::function<void(GameObject& rig, GameObject& hook, CapsuleCollider2D& capsule)> change;
  };
  const Case cases[] = {
      {"its position",
       [](GameObject&, GameObject& hook, CapsuleCollider2D&) {
         hook.SetLocalPosition({30, 0, 0});
       }},
      {"its parent's position",
       [](GameObject& rig, GameObject&, CapsuleCollider2D&) {
         rig.SetLocalPosition({30, 0, 0});
       }},
      {"a quarter turn",
       [](GameObject&, GameObject& hook, CapsuleCollider2D&) {
         hook.SetLocalEulerAngles({0, 0, 90});
       }},
      {"its parent's scale",
       [](GameObject& rig, GameObject&, CapsuleCollider2D&) {
         rig.SetLocalScale({3, 1, 1});
       }},
      {"its size",
       [](GameObject&, GameObject&, CapsuleCollider2D& capsule) {
         capsule.SetSize({100, 100});
       }},
      {"its offset",
       [](GameObject&, GameObject&, CapsuleCollider2D& capsule) {
         capsule.SetOffset({30, 0});
       }},
      {"its direction",
       [](GameObject&, GameObject&, CapsuleCollider2D& capsule) { capsule.direction = CapsuleDirection::Horizontal; }},
  };
  for (const Case& c : cases) {
    CaseWorld one{registry};
    World& caseWorld = one.world;
    GameObject* rig = caseWorld.CreateObject("rig");
    caseWorld.Activate(*rig);
    GameObject* hook = HookIn(caseWorld, {0, 0, 0});
    hook->SetParent(rig, false);
    GameObject* box = caseWorld.CreateObject("box");
    box->SetLocalPosition({90, 0, 0});
    caseWorld.AddComponent<BoxCollider2D>(*box)->SetSize({100, 40});
    caseWorld.Activate(*box);
    caseWorld.RunFrame();
    caseWorld.RunFrame();
    ASSERT_TRUE(Entered(hook).empty()) << c.what;
    c.change(*rig, *hook, *hook->GetComponent<CapsuleCollider2D>());
    caseWorld.RunFrame();
    EXPECT_EQ(Entered(hook), std::vector<std::string>{"box"}) << c.what;
  }
}

// Late motion that sinks its object to a depth on the next look once its count has moved on: a
// change of y that only the place watch reports, from inside whatever look catches it up.
class Sinking final : public DeferredMotion {
 public:
  Sinking(GameObject& object, float depth) : DeferredMotion(kPosition), object_(object), depth_(depth) {
    Follow(&frames_);
  }
  void Owe() { ++frames_; }
  void CatchUp() override {
    if (Owes()) {
      TakeOwed();
      const Vec3 at = object_.localPosition();
      object_.SetLocalPosition({at.x, depth_, at.z});
    }
  }
  void KeepUp() override { CatchUp(); }

 private:
  GameObject& object_;
  float depth_;
  uint64_t frames_ = 0;
};

// A box whose size changed is filed again in the next step; when that look itself catches up a sink,
// the box is reported again from inside the refiling, and must still be filed again after every later
// move.
TEST_F(Physics2DTest, ABoxReportedAgainWhileBeingFiledIsStillFollowed) {
  GameObject* hook = Hook({0, 0, 0});
  GameObject* sea = world.CreateObject("sea");
  world.Activate(*sea);
  GameObject* fish = Fish("fish", {0, 300, 0}, {100, 40}, sea);
  Sinking sink(*fish, 150);
  fish->SetDeferredMotion(&sink);
  Frames(1);

  fish->GetComponent<BoxCollider2D>()->SetSize({100, 30});
  sink.Owe();
  Frames(1);
  ASSERT_EQ(fish->localPosition().y, 150);
  ASSERT_TRUE(Entered(hook).empty());

  fish->SetLocalPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(Entered(hook), std::vector<std::string>{"fish"});
  fish->SetDeferredMotion(nullptr);
}

TEST_F(Physics2DTest, AWorldWithoutPhysicsSaysSoOnce) {
  TypeRegistry otherRegistry;
  RegisterPhysics2DTypes(otherRegistry);
  Log otherLog;
  std::vector<std::string> lines;
  otherLog.AddSink([&](LogOrigin, LogLevel, std::string_view line) { lines.emplace_back(line); });
  World bare(otherRegistry, otherLog);
  GameObject* o = bare.CreateObject("box");
  bare.AddComponent<BoxCollider2D>(*o);
  bare.Activate(*o);
  bare.RunFrame();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].find("box"), std::string::npos);
}

}  // namespace
}  // namespace platform
