#include "platform/physics2d/physics2d.h"

#include <gtest/gtest.h>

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
  GameObject* Hook(Vec3 at) {
    GameObject* o = world.CreateObject("hook");
    o->SetLocalPosition(at);
    auto* c = world.AddComponent<CapsuleCollider2D>(*o);
    c->size = {40, 100};
    c->isTrigger = true;
    world.AddComponent<Recorder>(*o);
    world.Activate(*o);
    return o;
  }
  GameObject* Fish(const std::string& name, Vec3 at, Vec2 size = {100, 40}, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(at);
    world.AddComponent<BoxCollider2D>(*o)->size = size;
    world.AddComponent<Recorder>(*o);
    world.Activate(*o);
    return o;
  }
  static std::vector<std::string>& Entered(GameObject* o) { return o->GetComponent<Recorder>()->entered; }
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

  a->GetComponent<BoxCollider2D>()->isTrigger = true;
  b->GetComponent<BoxCollider2D>()->isTrigger = true;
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
  hook->GetComponent<CapsuleCollider2D>()->size = {2, 100};
  GameObject* sea = world.CreateObject("sea");
  world.Activate(*sea);
  sea->SetLocalScale({1.3F, 1.3F, 1.3F});
  GameObject* fish = Fish("fish3", {76.9F, 0, 0}, {100, 40}, sea);  // at world x 100
  fish->GetComponent<BoxCollider2D>()->offset = {50, 0};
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
