// World matrices against a reference built from scratch: the object caches its local matrix and takes
// shortcuts (a move keeps the clean rotation, a diagonal parent scales rows), and whatever the order of
// changes, what it returns must be what composing everything afresh gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

Affine Reference(const GameObject& o) {
  const Affine local = Affine::Compose(o.localPosition(), o.localEulerAngles(), o.localScale());
  return o.parent() != nullptr ? Affine::Multiply(Reference(*o.parent()), local) : local;
}

void ExpectSameMatrix(const Affine& got, const Affine& want, const std::string& step) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_FLOAT_EQ(got.m[row][col], want.m[row][col]) << step << ": m[" << row << "][" << col << "]";
    }
  }
}

class TransformTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    world.Activate(*o);
    return o;
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
};

TEST_F(TransformTest, EveryOrderOfChangesGivesTheComposedMatrix) {
  struct Step {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child)> change;
  };
  const std::vector<Step> steps = {
      {"turn the child",
       [](GameObject&, GameObject& c) {
         c.SetLocalEulerAngles({0, 0, 30});
       }},
      {"move it",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({12, -40, 0});
       }},
      {"move it again",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({-7, 3, 5});
       }},
      {"scale it",
       [](GameObject&, GameObject& c) {
         c.SetLocalScale({1.3F, 1.3F, 1.3F});
       }},
      {"move it after the scale",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({100, 200, 0});
       }},
      {"move the scaled parent",
       [](GameObject& p, GameObject&) {
         p.SetLocalPosition({0, 5000, 0});
       }},
      {"turn the child about y",
       [](GameObject&, GameObject& c) {
         c.SetLocalEulerAngles({0, 180, 0});
       }},
      {"move it unturned",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({-540, 10, 0});
       }},
      {"turn the parent",
       [](GameObject& p, GameObject&) {
         p.SetLocalEulerAngles({0, 0, 90});
       }},
      {"move the child under the turned parent",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({1, 2, 3});
       }},
      {"move and turn before reading",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({4, 5, 6});
         c.SetLocalEulerAngles({10, 20, 30});
         c.SetLocalPosition({7, 8, 9});
       }},
  };
  GameObject* parent = Make("parent");
  parent->SetLocalScale({2, 0.5F, 1});
  GameObject* child = Make("child", parent);
  for (const Step& step : steps) {
    step.change(*parent, *child);
    ExpectSameMatrix(child->LocalToWorld(), Reference(*child), step.name);
    // Read twice: the second read comes from the cache.
    ExpectSameMatrix(child->LocalToWorld(), Reference(*child), std::string(step.name) + ", read again");
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceEvenFromACleanMatrix) {
  GameObject* sea = Make("sea");
  sea->SetLocalPosition({100, -50, 0});
  sea->SetLocalScale({2, 2, 2});
  GameObject* fish = Make("fish");
  fish->SetLocalPosition({10, 20, 0});
  fish->SetLocalScale({1.5F, 1.5F, 1.5F});
  const Vec3 before = fish->position();  // the fish's matrices are clean from here on

  fish->SetParent(sea, true);
  EXPECT_EQ(fish->position(), before);
  EXPECT_FLOAT_EQ(fish->LocalToWorld().AxisScale().x, 1.5F);
  ExpectSameMatrix(fish->LocalToWorld(), Reference(*fish), "reparented");

  fish->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(fish->position(), (Vec3{100, -50, 0}));
  EXPECT_FLOAT_EQ(fish->LocalToWorld().AxisScale().x, 1.5F) << "the scale stays as the reparenting set it";
}

}  // namespace
}  // namespace platform
