// Pairs held in contact against the same world tested all along: while a pair is held nothing it does
// is an enter, and once it is released every enter is the one the tested world makes. Two worlds
// play the same random frames; only one of them holds pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

using Pair = std::pair<std::string, std::string>;  // receiver, other

class EnterNote : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override { log->emplace_back(gameObject().name(), other.gameObject().name()); }
  std::vector<Pair>* log = nullptr;
};

// A hook (a trigger capsule), a bottle (a trigger box, tilted) and three fish boxes.
constexpr std::array<const char*, 5> kNames{"hook", "bottle", "fish1", "fish2", "fish3"};

struct Sea {
  Sea() {
    RegisterPhysics2DTypes(registry);
    Register<EnterNote>(registry, "EnterNote");
    for (const char* name : kNames) {
      GameObject* o = world.CreateObject(name);
      Collider2D* c = nullptr;
      if (std::string(name) == "hook") {
        c = world.AddComponent<CapsuleCollider2D>(*o);
        c->SetSize({40, 100});
      } else {
        c = world.AddComponent<BoxCollider2D>(*o);
        c->SetSize({100, 40});
      }
      c->SetIsTrigger(std::string(name) == "hook" || std::string(name) == "bottle");
      world.AddComponent<EnterNote>(*o)->log = &entered;
      world.Activate(*o);
      objects.push_back(o);
      colliders.push_back(c);
    }
    objects[1]->SetLocalEulerAngles({0, 0, -70});
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
  Physics2D physics{world};
  std::vector<GameObject*> objects;
  std::vector<Collider2D*> colliders;
  std::vector<Pair> entered;
};

TEST(HeldContacts, AfterReleaseEveryEnterIsTheOneTestingAllAlongMakes) {
  std::mt19937 rng(5);
  Sea held;
  Sea tested;
  std::set<std::pair<size_t, size_t>> holding;  // lower index first
  auto isHeld = [&](const Pair& p) {
    const auto at = [](const std::string& n) {
      return static_cast<size_t>(std::find(kNames.begin(), kNames.end(), n) - kNames.begin());
    };
    const size_t a = at(p.first);
    const size_t b = at(p.second);
    return holding.count({std::min(a, b), std::max(a, b)}) > 0;
  };
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kNames.size()) - 1);
  std::uniform_real_distribution<float> near(-90, 90);
  size_t entersCompared = 0;
  for (int frame = 0; frame < 20000; ++frame) {
    const int what = static_cast<int>(rng() % 10);
    const auto i = static_cast<size_t>(pick(rng));
    const auto j = static_cast<size_t>(pick(rng));
    if (what < 5) {
      // Small moves keep the pairs near the edge of touching, where an enter is decided.
      const Vec3 to{near(rng), near(rng), 0};
      held.objects[i]->SetLocalPosition(to);
      tested.objects[i]->SetLocalPosition(to);
    } else if (what == 5) {
      const bool on = !held.colliders[i]->enabled();
      held.colliders[i]->SetEnabled(on);
      tested.colliders[i]->SetEnabled(on);
    } else if (what < 8 && i != j) {
      held.physics.HoldContact(*held.colliders[i], *held.colliders[j]);
      holding.insert({std::min(i, j), std::max(i, j)});
    } else if (what == 8) {
      held.physics.ReleaseContacts(*held.colliders[i]);
      std::erase_if(holding, [i](const auto& h) { return h.first == i || h.second == i; });
    }
    held.entered.clear();
    tested.entered.clear();
    held.world.RunFrame();
    tested.world.RunFrame();
    std::vector<Pair> expected;
    std::copy_if(tested.entered.begin(), tested.entered.end(), std::back_inserter(expected),
                 [&](const Pair& p) { return !isHeld(p); });
    ASSERT_EQ(held.entered, expected) << "frame " << frame;
    entersCompared += expected.size();
  }
  EXPECT_GT(entersCompared, 1000U) << "the frames should touch and part often";
}

TEST(HeldContacts, ADestroyedPartnerLeavesNoHold) {
  Sea sea;  // everything starts on top of everything
  sea.physics.HoldContact(*sea.colliders[0], *sea.colliders[2]);
  sea.world.Destroy(*sea.objects[2]);
  sea.world.RunFrame();
  EXPECT_NE(std::find(sea.entered.begin(), sea.entered.end(), Pair{"hook", "fish2"}), sea.entered.end());
  // The hook's hold went with the fish: releasing it reaches nothing destroyed (the sanitizers
  // would say), and a hold of the rest still counts.
  sea.physics.ReleaseContacts(*sea.colliders[0]);
  sea.physics.HoldContact(*sea.colliders[0], *sea.colliders[3]);
  sea.colliders[3]->SetEnabled(false);
  sea.world.RunFrame();
  sea.colliders[3]->SetEnabled(true);
  sea.entered.clear();
  sea.world.RunFrame();
  EXPECT_EQ(std::count(sea.entered.begin(), sea.entered.end(), Pair{"hook", "fish2"}), 0);
}

}  // namespace
}  // namespace platform
