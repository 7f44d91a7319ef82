#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

// Brings a Probe along onto its own object from one of its hooks, as a component that adds what it
// needs does (a fish at the scene root makes its own school).
class Grower : public platform::Component {
 public:
  std::string in;  // the hook that adds it

  void OnEnable() override { GrowIf("Enable"); }
  void OnDestroy() override { GrowIf("Destroy"); }

 private:
  void GrowIf(const char* hook) {
    if (in == hook && !grown_) {
      grown_ = true;
      world().AddComponent<Probe>(gameObject());
    }
  }
  bool grown_ = false;
};

// Leaves a spark with a Probe under its own object as it goes, as a fish that bursts might.
class Burster : public platform::Component {
 public:
  void OnDestroy() override {
    platform::GameObject* spark = world().CreateObject("spark", &gameObject());
    world().AddComponent<Probe>(*spark)->tag = "spark";
    world().Activate(*spark);
  }
};

// Takes `stray` under its own object as it goes, wherever in the dying tree it was.
class Gatherer : public platform::Component {
 public:
  void OnDestroy() override {
    if (stray != nullptr) {
      stray->SetParent(&gameObject(), false);
    }
  }
  platform::GameObject* stray = nullptr;
};

// Hides `target` on one frame and shows it on the next, from its own frame call.
class Blinker : public platform::Component {
 public:
  void OnFrame() override { target->SetActive(!target->activeSelf()); }
  platform::GameObject* target = nullptr;
};

class WorldLifecycleTest : public ::testing::Test, public WorldFixtureBase {
 protected:
  WorldLifecycleTest() {
    platform::Register<Blinker>(registry, "Blinker");
    platform::Register<Grower>(registry, "Grower");
    platform::Register<Burster>(registry, "Burster");
    platform::Register<Gatherer>(registry, "Gatherer");
  }

  // An activated object carrying a Probe tagged with its name.
  platform::GameObject* Make(const std::string& name, platform::GameObject* parent = nullptr, bool activate = true) {
    platform::GameObject* o = world.CreateObject(name, parent);
    // The tag is set before Activate because Create and Enable are journalled from there and need
    // the name.
    world.AddComponent<Probe>(*o)->tag = name;
    if (activate) {
      world.Activate(*o);
    }
    return o;
  }
};

TEST_F(WorldLifecycleTest, HooksRunInTheirDocumentedOrder) {
  platform::GameObject* a = Make("a");
  world.RunStartPhase();
  Frames(1);
  a->SetActive(false);
  a->SetActive(true);
  // The object still gets its call in the coming frame; Disable and Destroy follow when that frame
  // ends.
  world.Destroy(*a);
  Frames(1);

  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Create", "a.Enable", "a.Start", "a.Frame", "a.Disable", "a.Enable",
                                                 "a.Frame", "a.Disable", "a.Destroy"}));
}

TEST_F(WorldLifecycleTest, AComponentSwitchedOffMissesFramesUntilSwitchedOnAgain) {
  auto* probe = Make("a")->GetComponent<Probe>();
  probe->SetEnabled(false);  // before its start, which waits for it
  Frames(1);
  probe->SetEnabled(true);
  Frames(1);
  probe->SetEnabled(false);
  Frames(1);
  probe->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Create", "a.Enable", "a.Disable", "a.Enable", "a.Start", "a.Frame",
                                                 "a.Disable", "a.Enable", "a.Frame"}));
}

// Components switched off before their start wait for it; the start phase passes them over while
// none has joined them, and must still start the one switched on after another of them went.
TEST_F(WorldLifecycleTest, AComponentHeldBackFromItsStartStartsOnceSwitchedOnAfterAnotherHeldOneWent) {
  platform::GameObject* gone = Make("gone");
  gone->GetComponent<Probe>()->SetEnabled(false);
  auto* kept = Make("kept")->GetComponent<Probe>();
  kept->SetEnabled(false);
  Frames(1);
  world.Destroy(*gone);
  Frames(1);
  Journal().clear();
  kept->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"kept.Enable", "kept.Start", "kept.Frame"}));
}

// A component added to an object whose hooks are running gets each of its own hooks once, and leaves
// with the object.
TEST_F(WorldLifecycleTest, AComponentAddedByAHookOfItsObjectRunsItsHooksOnce) {
  struct Case {
    const char* in;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"Enable",
       {"probe.Create", "probe.Enable", "probe.Start", "probe.Frame", "probe.Frame", "probe.Frame", "probe.Disable",
        "probe.Destroy"}},
      // Added to an object on its way out, it is never created, and is gone with it.
      {"Destroy", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    platform::World caseWorld{registry, log};
    Journal().clear();
    platform::GameObject* o = caseWorld.CreateObject("o");
    caseWorld.AddComponent<Grower>(*o)->in = c.in;
    caseWorld.Activate(*o);
    caseWorld.RunStartPhase();
    caseWorld.RunFrame();
    caseWorld.RunFrame();
    caseWorld.Destroy(*o);
    caseWorld.RunFrame();
    caseWorld.RunFrame();
    EXPECT_EQ(Journal(), c.heard);
  }
}

// What a destroy hook makes under a dying object is one of its children, and goes with it.
TEST_F(WorldLifecycleTest, AnObjectADestroyHookMakesUnderItsObjectLeavesWithIt) {
  platform::GameObject* parent = Make("parent");
  platform::GameObject* fish = Make("fish", parent);
  world.AddComponent<Burster>(*fish);
  world.RunStartPhase();
  world.Destroy(*parent);
  Frames(2);

  int probes = -1;
  EXPECT_EQ(world.FindSingle(*registry.Find("Probe"), &probes), nullptr);
  EXPECT_EQ(probes, 0);
  std::vector<Probe*> found;
  world.FindAll(found);
  EXPECT_TRUE(found.empty());
}

// A destroy hook that takes an object of the dying tree, already on the way out, under its own
// object: it still goes once, and its place in the world is handed out once.
TEST_F(WorldLifecycleTest, AnObjectMovedWithinADyingTreeGoesOnce) {
  platform::GameObject* parent = Make("parent");
  platform::GameObject* first = Make("first", parent);
  platform::GameObject* second = Make("second", parent);
  platform::GameObject* stray = Make("stray", first);
  world.AddComponent<Gatherer>(*second)->stray = stray;
  world.RunStartPhase();
  Journal().clear();
  world.Destroy(*parent);
  Frames(2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "stray.Destroy"), 1);

  platform::GameObject* a = world.CreateObject("a");
  platform::GameObject* b = world.CreateObject("b");
  EXPECT_FALSE(a->handle() == b->handle());
  EXPECT_EQ(world.Resolve(a->handle()), a);
  EXPECT_EQ(world.Resolve(b->handle()), b);
}

TEST_F(WorldLifecycleTest, InactiveObjectsWaitForTheirFirstActivationAndFramesRunInCreationOrder) {
  platform::GameObject* parent = Make("parent");
  platform::GameObject* hidden = world.CreateObject("hidden", parent);
  world.AddComponent<Probe>(*hidden)->tag = "hidden";
  // Switched off before Activate, so not even Create runs until the first SetActive(true).
  hidden->SetActive(false);
  world.Activate(*hidden);
  // Created after "hidden" but enabled before it, which shows that frame order follows creation
  // and not activation.
  Make("later", nullptr);
  world.RunStartPhase();
  Journal().clear();

  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.Frame", "later.Frame"}));

  Journal().clear();
  hidden->SetActive(true);  // created, enabled now; started before the next frame's calls
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.Create", "hidden.Enable", "hidden.Start", "parent.Frame",
                                                 "hidden.Frame", "later.Frame"}));
}

TEST_F(WorldLifecycleTest, AFrameCallThatHidesAnAncestorOfALaterComponentTakesItsFrameAtOnce) {
  platform::GameObject* blinker = world.CreateObject("blinker");
  platform::GameObject* box = world.CreateObject("box");
  world.AddComponent<Blinker>(*blinker)->target = box;
  Make("inner", box, false);
  Make("after");
  world.Activate(*blinker);
  world.Activate(*box);
  world.RunStartPhase();
  Journal().clear();

  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inner.Disable", "after.Frame"}));
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inner.Enable", "inner.Frame", "after.Frame"}));
}

TEST_F(WorldLifecycleTest, AComponentShownByALaterFrameCallWaitsForTheNextFrame) {
  platform::GameObject* box = world.CreateObject("box");
  Make("inner", box, false);
  Make("between");
  platform::GameObject* blinker = world.CreateObject("blinker");
  world.AddComponent<Blinker>(*blinker)->target = box;
  world.Activate(*box);
  world.Activate(*blinker);
  world.RunStartPhase();
  Journal().clear();

  Frames(1);  // inner's turn has come and gone when it is hidden
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inner.Frame", "between.Frame", "inner.Disable"}));
  Journal().clear();
  Frames(1);  // shown after its turn
  EXPECT_EQ(Journal(), (std::vector<std::string>{"between.Frame", "inner.Enable"}));
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inner.Frame", "between.Frame", "inner.Disable"}));
}

TEST_F(WorldLifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndDelayedDestroyWaitsItsTime) {
  platform::GameObject* now = Make("now");
  platform::GameObject* later = Make("later");
  platform::GameObject* sooner = Make("sooner");
  Make("child", now);
  world.RunStartPhase();

  world.Destroy(*now);
  world.Destroy(*later, 1.0F);
  world.Destroy(*sooner, 0.5F);
  EXPECT_NE(world.Find("now"), nullptr) << "destroyed before the frame ended";
  Frames(1);
  EXPECT_EQ(world.Find("now"), nullptr);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "child.Destroy"), Journal().end());

  Frames(28);
  EXPECT_NE(world.Find("sooner"), nullptr);
  Frames(1);  // 30 frames = 0.5 s; the later one still waits
  EXPECT_EQ(world.Find("sooner"), nullptr);
  Frames(29);
  EXPECT_NE(world.Find("later"), nullptr);
  Frames(1);  // 60 frames = 1 s
  EXPECT_EQ(world.Find("later"), nullptr);
}

TEST_F(WorldLifecycleTest, RefsReadNullOnceTheirObjectIsDestroyedEvenWhenTheSlotIsReused) {
  platform::GameObject* a = Make("a");
  platform::Ref<platform::GameObject> ref = a->ref();
  platform::Ref<Probe> probe(&world, a->handle(), a->GetComponent<Probe>());
  world.Destroy(*a);
  Frames(1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(probe);

  platform::GameObject* b = Make("b");  // takes the freed slot
  // Both handles carry the same index, so the index alone cannot tell the old object from the new
  // one.
  EXPECT_EQ(b->handle().index, ref.handle().index);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(world.Resolve(ref.handle()), nullptr);
}

TEST_F(WorldLifecycleTest, FindSingleCountsInactiveObjectsAndRefusesSeveral) {
  platform::GameObject* a = Make("a");
  a->SetActive(false);
  const platform::TypeInfo& probe = *registry.Find("Probe");
  int count = 0;
  EXPECT_EQ(world.FindSingle(probe, &count), a->GetComponent<Probe>());
  Make("b");
  // Two matches give null instead of an arbitrary pick, and the count reports both.
  EXPECT_EQ(world.FindSingle(probe, &count), nullptr);
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace scene_test
