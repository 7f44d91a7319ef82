// Counts heap allocations with a replaced global operator new, to show that a world making and
// killing tweens every frame allocates nothing once its pools have grown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t n) {
  if (counting) {
    ++allocations;
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) {
    std::abort();
  }
  return p;
}
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t& /*tag*/) noexcept {
  return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& /*tag*/) noexcept {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t /*n*/) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t /*n*/) noexcept {
  std::free(p);
}

namespace platform {
namespace {

class TweenAllocationTest : public ::testing::Test {
 protected:
  TweenAllocationTest() {
    for (int i = 0; i < 40; ++i) {
      std::string name = "o";
      name += std::to_string(i);
      GameObject* o = world.CreateObject(name);
      world.Activate(*o);
      objects.push_back(o);
    }
  }

  // One frame of the dive's kind of traffic: a jump, a trailing move, pop-ups with completions, a
  // punch, and a few tweens killed before they end.
  void Cycle(int frame) {
    GameObject& hook = *objects[0];
    tweens.LocalMove(hook, {static_cast<float>(frame % 100), -400, 0}, 0);
    tweens.Move(*objects[1], hook.position(), 1.0F);
    for (int i = 0; i < 8; ++i) {
      GameObject& o = *objects[2 + (frame + i) % 38];
      tweens.Scale(o, 2.0F, 0.5F).OnComplete([this, &o] { completed += o.name().size() > 0 ? 1 : 0; });
      Tween t = tweens.LocalMoveY(o, 100, 0.3F).OnUpdate([this] { ++updates; });
      if (i % 2 == 0) {
        t.Kill();
      }
    }
    tweens.PunchRotation(*objects[2 + frame % 38], {0, 0, 15}, 0.4F, 1, 1).SetEase(Ease::Linear);
    world.RunFrame();
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
  TweenSystem tweens{world};
  std::vector<GameObject*> objects;
  int completed = 0;
  int updates = 0;
};

TEST_F(TweenAllocationTest, SteadyStateMakesNoHeapAllocations) {
  for (int f = 0; f < 300; ++f) {
    Cycle(f);
  }
  allocations = 0;
  counting = true;
  for (int f = 300; f < 900; ++f) {
    Cycle(f);
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(completed, 0);
  EXPECT_GT(updates, 0);
  EXPECT_GT(tweens.activeCount(), 0U);
}

TEST_F(TweenAllocationTest, ReplacedAllocatorSeesACallbackThatDoesNotFitInline) {
  // A guard on the counter itself: a capture too big for the inline buffer must show up.
  struct Big {
    char bytes[TweenCallback::kInlineSize + 8];
  };
  Big big{};
  allocations = 0;
  counting = true;
  TweenCallback cb([big] { (void)big; });
  counting = false;
  EXPECT_EQ(allocations, 1);
}

}  // namespace
}  // namespace platform
