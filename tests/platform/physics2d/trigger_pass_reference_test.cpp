// The trigger pass against a brute-force reference: every pair of live colliders with a trigger,
// tested exactly, in the order the colliders joined, over many frames of a small world that keeps
// changing in every way that can move a box or change what it is built from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

using EnterLog = std::vector<std::pair<std::string, std::string>>;  // receiver, other

// Notes every enter its object hears in one log shared by the whole world.
class EnterNote : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override { log->emplace_back(gameObject().name(), other.gameObject().name()); }
  EnterLog* log = nullptr;
};

// Runs in the triggers phase right after the physics, on the very state it saw: lists the contacts
// by brute force and the enters they make. It keeps its own list of the colliders in the order they
// joined, a leaver handing its place to the last.
class Reference : public WorldSystem {
 public:
  Reference(World& world, const Physics2D& physics) : physics_(physics) {
    world.AddSystem(SystemPhase::Triggers, this);
  }

  void Join(Collider2D& c) {
    joined.push_back(&c);
    wasLive.push_back(c.IsLive());
  }
  // After every change: a collider that stopped being live, even for a moment, forgets its pairs.
  void NoteLiveness() {
    for (size_t i = 0; i < joined.size(); ++i) {
      const bool live = joined[i]->IsLive();
      if (wasLive[i] && !live) {
        Forget(joined[i]);
      }
      wasLive[i] = live;
    }
  }

  void Step(World& /*world*/) override {
    // Before the end of the frame, whose destroys forget pairs.
    physicsTouching = physics_.touchingCount();
    NoteLiveness();
    std::vector<Collider2D*> live;
    for (Collider2D* c : joined) {
      if (c->IsLive()) {
        live.push_back(c);
      }
    }
    std::set<std::pair<const Collider2D*, const Collider2D*>> now;
    expected.clear();
    contacts = 0;
    for (size_t t = 0; t < live.size(); ++t) {
      if (!live[t]->isTrigger()) {
        continue;
      }
      Shape2D a;
      live[t]->WorldShape(a);
      for (size_t j = 0; j < live.size(); ++j) {
        if (j == t || (live[j]->isTrigger() && j < t) || &live[j]->gameObject() == &live[t]->gameObject()) {
          continue;
        }
        Shape2D b;
        live[j]->WorldShape(b);
        if (!ShapesOverlap(a, b)) {
          continue;
        }
        ++contacts;
        const Collider2D* first = live[t];
        const Collider2D* second = live[j];
        const auto key = std::less<>{}(first, second) ? std::make_pair(first, second) : std::make_pair(second, first);
        now.insert(key);
        if (!touching.contains(key)) {
          expected.emplace_back(live[t]->gameObject().name(), live[j]->gameObject().name());
          expected.emplace_back(live[j]->gameObject().name(), live[t]->gameObject().name());
        }
      }
    }
    touching = std::move(now);
  }

  void OnObjectDestroyed(GameObject& object) override {
    for (const auto& c : object.components()) {
      auto it = std::find(joined.begin(), joined.end(), c.get());
      if (it == joined.end()) {
        continue;
      }
      const size_t i = static_cast<size_t>(it - joined.begin());
      Forget(joined[i]);
      joined[i] = joined.back();
      wasLive[i] = wasLive.back();
      joined.pop_back();
      wasLive.pop_back();
    }
  }

  std::vector<Collider2D*> joined;
  std::vector<bool> wasLive;
  std::set<std::pair<const Collider2D*, const Collider2D*>> touching;
  EnterLog expected;  // this step's enters, as the notes should hear them
  size_t contacts = 0;
  size_t physicsTouching = 0;

 private:
  const Physics2D& physics_;
  void Forget(const Collider2D* c) {
    std::erase_if(touching, [c](const auto& pair) { return pair.first == c || pair.second == c; });
  }
};

class TriggerPassReferenceTest : public ::testing::Test {
 protected:
  TriggerPassReferenceTest() {
    RegisterPhysics2DTypes(registry);
    Register<EnterNote>(registry, "EnterNote");
  }

  GameObject* Parent(const std::string& name) {
    GameObject* o = world.CreateObject(name);
    world.Activate(*o);
    parents.push_back(o);
    return o;
  }
  // A new collider on its own object, under `parent` if that is showing (a collider joins when its
  // object first shows, and the reference keeps the order of creation).
  Collider2D* Add(bool capsule, GameObject* parent) {
    if (parent != nullptr && !parent->activeInHierarchy()) {
      parent = nullptr;
    }
    GameObject* o = world.CreateObject("c" + std::to_string(next++), parent);
    o->SetLocalPosition({Coord(), Coord(), 0});
    Collider2D* c = capsule ? static_cast<Collider2D*>(world.AddComponent<CapsuleCollider2D>(*o))
                            : static_cast<Collider2D*>(world.AddComponent<BoxCollider2D>(*o));
    c->SetSize({Length(), Length()});
    world.AddComponent<EnterNote>(*o)->log = &heard;
    world.Activate(*o);
    reference.Join(*c);
    return c;
  }

  float Coord() { return static_cast<float>(std::uniform_int_distribution<int>(-200, 200)(random)); }
  float Length() { return static_cast<float>(std::uniform_int_distribution<int>(10, 120)(random)); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  GameObject* AnyParent() {
    const int k = Pick(static_cast<int>(parents.size()) + 1);
    return k == static_cast<int>(parents.size()) ? nullptr : parents[static_cast<size_t>(k)];
  }
  Collider2D* AnyCollider() {
    std::vector<Collider2D*> alive;
    for (Collider2D* c : reference.joined) {
      if (!c->gameObject().destroyed()) {
        alive.push_back(c);
      }
    }
    return alive.empty() ? nullptr : alive[static_cast<size_t>(Pick(static_cast<int>(alive.size())))];
  }

  // One random change of the world, of every kind the pass must hear of, and of some it need not.
  void Change() {
    Collider2D* c = AnyCollider();
    if (c == nullptr) {
      Add(false, AnyParent());
      return;
    }
    GameObject& o = c->gameObject();
    const Vec3 p = o.localPosition();
    // Most changes move a collider or change its shape; one in thirty changes which are live, and
    // so lists them all again.
    switch (Pick(30) != 0 ? Pick(10) : 10 + Pick(6)) {
      case 0:
      case 1:
        o.SetLocalPosition({p.x + static_cast<float>(Pick(41) - 20), p.y, p.z});  // a fish swimming
        break;
      case 2:
        o.SetLocalPosition({p.x, p.y + static_cast<float>(Pick(81) - 40), p.z});
        break;
      case 3: {
        const float turns[] = {0, 180, 0};
        const float tilts[] = {0, 0, 30, 90};
        o.SetLocalEulerAngles({0, turns[Pick(3)], tilts[Pick(4)]});
        break;
      }
      case 4: {
        const float scales[] = {1, 2, 0.5F, -1};
        o.SetLocalScale({scales[Pick(4)], scales[Pick(4)], 1});
        break;
      }
      case 5:
        o.SetParent(AnyParent(), Pick(2) == 0);
        break;
      case 6:
        c->SetSize({Length(), Length()});
        break;
      case 7:
        c->SetOffset({static_cast<float>(Pick(81) - 40), static_cast<float>(Pick(81) - 40)});
        break;
      case 8: {
        GameObject* parent = parents[static_cast<size_t>(Pick(static_cast<int>(parents.size())))];
        const Vec3 q = parent->localPosition();
        parent->SetLocalPosition({q.x + static_cast<float>(Pick(61) - 30), q.y + static_cast<float>(Pick(61) - 30), 0});
        break;
      }
      case 9: {
        GameObject* parent = parents[static_cast<size_t>(Pick(static_cast<int>(parents.size())))];
        const float scales[] = {1, 1.5F, 0.75F, -1, 0};
        parent->SetLocalScale({scales[Pick(5)], scales[Pick(5)], 1});
        parent->SetLocalEulerAngles({0, 0, Pick(4) == 0 ? 20.0F : 0.0F});
        break;
      }
      case 10:
        c->SetEnabled(Pick(4) != 0);
        break;
      case 11:
        o.SetActive(Pick(4) != 0);
        break;
      case 12:
        world.Destroy(o);
        break;
      case 13:
        Add(Pick(4) == 0, AnyParent());
        break;
      case 14:
        // Mostly one or two triggers at a time, as in a dive.
        c->SetIsTrigger(!c->isTrigger() && Pick(8) == 0);
        break;
      default:
        parents[static_cast<size_t>(Pick(static_cast<int>(parents.size())))]->SetActive(Pick(6) != 0);
        break;
    }
    reference.NoteLiveness();
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
  Physics2D physics{world};
  Reference reference{world, physics};
  std::mt19937 random{20261224};
  std::vector<GameObject*> parents;
  EnterLog heard;
  int next = 0;
};

TEST_F(TriggerPassReferenceTest, ManyRandomFramesFindTheReferencesContactsAndEntersInOrder) {
  Parent("sea")->SetLocalPosition({40, -25, 0});
  Parent("bottles")->SetLocalScale({2, 2, 1});
  Parent("tilted")->SetLocalEulerAngles({0, 0, 10});
  // The hook, and the bottle's trigger under the sea, over a few dozen boxes.
  Collider2D* hook = Add(true, nullptr);
  hook->SetIsTrigger(true);
  const ObjectHandle hookObject = hook->gameObject().handle();
  Add(false, parents[0])->SetIsTrigger(true);
  for (int i = 0; i < 40; ++i) {
    Add(i % 10 == 0, AnyParent());
  }

  size_t enters = 0;
  size_t contacts = 0;
  for (int frame = 0; frame < 5000; ++frame) {
    const int changes = Pick(6);
    for (int k = 0; k < changes; ++k) {
      Change();
    }
    // The finger sweeps the hook through the boxes, while it lasts.
    if (GameObject* o = world.Resolve(hookObject)) {
      const auto t = static_cast<float>(frame);
      o->SetLocalPosition({200 * std::sin(t * 0.05F), 200 * std::cos(t * 0.031F), 0});
    }
    heard.clear();
    world.RunFrame();
    ASSERT_EQ(heard, reference.expected) << "frame " << frame;
    ASSERT_EQ(reference.physicsTouching, reference.contacts) << "frame " << frame;
    enters += reference.expected.size();
    contacts += reference.contacts;
  }
  // The run is worth something only if it kept touching and parting.
  EXPECT_GT(enters, 1000U);
  EXPECT_GT(contacts, 3000U);
}

}  // namespace
}  // namespace platform
