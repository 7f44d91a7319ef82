#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

// A Probe of its own type: FindAll<Probe> must find it too.
class LoudProbe : public Probe {};

// The walk FindAll stands for: every root in order, each object's components before its children's.
template <class T>
std::vector<T*> WalkAll(const platform::World& world) {
  std::vector<T*> out;
  for (platform::GameObject* root : world.roots()) {
    root->GetComponentsInChildren(out, true);
  }
  return out;
}

// Looks the scene over from inside its own destroy hook, while its object is on the way out.
class Finder : public platform::Component {
 public:
  void OnDestroy() override {
    std::vector<Probe*> found;
    world().FindAll(found);
    if (found != WalkAll<Probe>(world())) {
      ++Differences();
    }
  }
  static int& Differences() {
    static int n = 0;
    return n;
  }
};

class WorldFindTest : public ::testing::Test, public WorldFixtureBase {
 protected:
  WorldFindTest() {
    platform::Register<LoudProbe>(registry, "LoudProbe");
    platform::Register<Finder>(registry, "Finder");
    Finder::Differences() = 0;
  }

  // Whether FindAll and FindSingle answer as the walk over the scene does.
  void ExpectLikeTheWalk(int step) {
    std::vector<Probe*> probes;
    world.FindAll(probes);
    EXPECT_EQ(probes, WalkAll<Probe>(world)) << "step " << step;
    std::vector<LoudProbe*> loud;
    world.FindAll(loud);
    EXPECT_EQ(loud, WalkAll<LoudProbe>(world)) << "step " << step;
    std::vector<platform::Component*> all;
    world.FindAll(all);
    EXPECT_EQ(all, WalkAll<platform::Component>(world)) << "step " << step;
    const std::vector<Holder*> holders = WalkAll<Holder>(world);
    int count = -1;
    Holder* single = static_cast<Holder*>(world.FindSingle(*registry.Find("Holder"), &count));
    EXPECT_EQ(count, static_cast<int>(holders.size())) << "step " << step;
    EXPECT_EQ(single, holders.size() == 1 ? holders.front() : nullptr) << "step " << step;
  }
};

// Objects made, filled, reparented, reordered, hidden, shown and destroyed at random (building ones
// and ones destroyed mid-frame included): the look-ups always give what the walk gives.
TEST_F(WorldFindTest, LookUpsFollowTheHierarchyThroughEveryChange) {
  std::mt19937 dice(11);
  auto roll = [&dice](int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); };
  std::vector<platform::ObjectHandle> made;
  auto pick = [&]() -> platform::GameObject* {
    for (int tries = 0; tries < 8 && !made.empty(); ++tries) {
      if (platform::GameObject* o = world.Resolve(made[static_cast<size_t>(roll(static_cast<int>(made.size())))])) {
        return o;
      }
    }
    return nullptr;
  };
  for (int step = 0; step < 1500; ++step) {
    platform::GameObject* o = pick();
    switch (roll(9)) {
      case 0:
      case 1: {
        platform::GameObject* created = world.CreateObject("o", roll(4) == 0 ? nullptr : o);
        for (int k = roll(3); k > 0; --k) {
          switch (roll(4)) {
            case 0:
              world.AddComponent<Probe>(*created);
              break;
            case 1:
              world.AddComponent<LoudProbe>(*created);
              break;
            case 2:
              world.AddComponent<Holder>(*created);
              break;
            default:
              world.AddComponent<Finder>(*created);
              break;
          }
        }
        if (roll(5) != 0) {
          world.Activate(*created);
        }
        made.push_back(created->handle());
        break;
      }
      case 2: {
        platform::GameObject* parent = roll(4) == 0 ? nullptr : pick();
        bool cycle = false;
        for (const platform::GameObject* p = parent; p != nullptr; p = p->parent()) {
          cycle = cycle || p == o;
        }
        if (o != nullptr && !cycle) {
          o->SetParent(parent, roll(2) == 0);
        }
        break;
      }
      case 3:
        if (o != nullptr) {
          o->SetAsLastSibling();
        }
        break;
      case 4:
        if (o != nullptr) {
          o->SetActive(!o->activeSelf());
        }
        break;
      case 5:
        if (o != nullptr) {
          world.AddComponent<Probe>(*o);
        }
        break;
      case 6:
        if (o != nullptr) {
          world.Destroy(*o);
        }
        break;
      default:
        Frames(1);
        break;
    }
    ExpectLikeTheWalk(step);
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_EQ(Finder::Differences(), 0);
}

// The world files by each type's number in its registry; a second registry's types come with the
// same numbers and must still be told apart, whichever of the two is filed first.
TEST_F(WorldFindTest, TypesOfAnotherRegistryWithTheSameNumbersKeepTheirOwnLists) {
  platform::TypeRegistry other;
  RegisterTestTypes(other);
  platform::GameObject* a = world.CreateObject("a");
  platform::GameObject* b = world.CreateObject("b");
  platform::Component* theirProbe = world.AddComponent(*a, *other.Find("Probe"));
  EXPECT_EQ(world.FindSingle(*registry.Find("Probe")), nullptr);
  platform::Component* ourProbe = world.AddComponent<Probe>(*b);
  platform::Component* ourHolder = world.AddComponent<Holder>(*a);
  EXPECT_EQ(world.FindSingle(*other.Find("Holder")), nullptr);
  platform::Component* theirHolder = world.AddComponent(*b, *other.Find("Holder"));

  const struct {
    const platform::TypeInfo* type;
    platform::Component* only;
  } cases[] = {{registry.Find("Probe"), ourProbe},
               {other.Find("Probe"), theirProbe},
               {registry.Find("Holder"), ourHolder},
               {other.Find("Holder"), theirHolder}};
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(world.FindSingle(*c.type, &count), c.only) << c.type->name << " on " << c.only->gameObject().name();
    EXPECT_EQ(count, 1);
  }
  std::vector<Probe*> probes;
  world.FindAll(probes);
  EXPECT_EQ(probes, WalkAll<Probe>(world));
  EXPECT_EQ(probes.size(), 2U);
}

}  // namespace
}  // namespace scene_test
