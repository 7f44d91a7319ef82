#include <gtest/gtest.h>

#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

class WorldSchedulerTest : public ::testing::Test, public WorldFixtureBase {
 protected:
  WorldSchedulerTest() {
    object = world.CreateObject("p");
    probe = world.AddComponent<Probe>(*object);
    probe->tag = "p";
    world.Activate(*object);
    world.RunStartPhase();
    Journal().clear();
  }

  // The journal without the every-frame lines.
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const std::string& e : Journal()) {
      // Only this exact line is dropped; the remaining entries keep their order.
      if (e != "p.Frame") {
        out.push_back(e);
      }
    }
    return out;
  }

  platform::GameObject* object = nullptr;
  Probe* probe = nullptr;
};

TEST_F(WorldSchedulerTest, TimedInvocationRunsWhenItsDelayHasPassedAndSurvivesDeactivation) {
  probe->Invoke("Tick", 0.2F);  // 12 frames of 1/60 s
  Frames(11);
  EXPECT_EQ(probe->ticks, 0);
  // Deactivated one frame before the call is due: Disable is journalled first, and Tick still runs
  // in frame 12.
  object->SetActive(false);
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.Disable", "p.Tick@12"}));
}

TEST_F(WorldSchedulerTest, TimedInvocationEndsWithItsComponentAndUnknownOperationsAreLogged) {
  probe->Invoke("Tick", 0.1F);
  probe->Invoke("NoSuchOp", 0.1F);
  // Destruction happens at the end of the first frame, well before Tick is due at 0.1 s, or frame
  // 6.
  world.Destroy(*object);
  Frames(10);
  EXPECT_EQ(
      std::count_if(Journal().begin(), Journal().end(), [](const std::string& e) { return e.rfind("p.Tick", 0) == 0; }),
      0);
  // Exactly one line: the unknown name is reported, while the dropped Tick logs nothing. The
  // assertion stops the test before an empty list is indexed.
  ASSERT_EQ(logLines.size(), 1U);
  EXPECT_NE(logLines[0].find("NoSuchOp"), std::string::npos);
}

TEST_F(WorldSchedulerTest, RoutinesWakeAfterSecondsNextFrameEndOfFrameAndACondition) {
  int flag = 0;
  world.StartRoutine(*probe, probe->WaitThenNote(0.5F, "half"));
  world.StartRoutine(*probe, probe->NextFrameThenNote());
  world.StartRoutine(*probe, probe->EndOfFrameThenNote());
  world.StartRoutine(*probe, probe->UntilThenNote(&flag));
  Frames(1);
  // The end-of-frame wait started outside a frame ends with the first frame, after its frame calls.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Frame", "p.next@1", "p.end@1"}));
  Frames(2);
  // Three frames have passed, so the condition is first seen true in frame 4.
  flag = 1;
  Frames(1);
  // Brings the total to 1 + 2 + 1 + 26 = 30 frames, which is the 0.5 s wait.
  Frames(26);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.next@1", "p.end@1", "p.until@4", "p.half@30"}));
}

// The end-of-frame pass is skipped while nothing waits for it: it must still run for every waiter
// left after others were stopped, woken or parked again.
TEST_F(WorldSchedulerTest, EndOfFrameWaitersStillWakeAfterOthersEnd) {
  int flag = 0;
  const uint64_t stopped = world.StartRoutine(*probe, probe->EndOfFrameThenNote());
  world.StartRoutine(*probe, probe->UntilThenNote(&flag));
  world.StopRoutine(stopped);
  Frames(2);
  world.StartRoutine(*probe, probe->EndOfFrameThenNote());
  Frames(1);
  flag = 1;
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.end@3", "p.until@4"}));
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
}

TEST_F(WorldSchedulerTest, WaitingZeroSecondsStillWaitsForALaterFrame) {
  world.StartRoutine(*probe, probe->WaitThenNote(0, "zero"));
  EXPECT_TRUE(Events().empty());
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.zero@1"}));
}

platform::Routine WaitTwiceThenNote(Probe& p, float first, float second) {
  co_await platform::WaitSeconds(first);
  p.Note("first@" + std::to_string(p.world().frameCount()));
  co_await platform::WaitSeconds(second);
  p.Note("second@" + std::to_string(p.world().frameCount()));
}

// The routine phase is skipped while nothing can be due, by the earliest time waited for: that must
// move on as routines wake, park again from inside the phase, or are stopped.
TEST_F(WorldSchedulerTest, TimedWaitsWakeOnTimeWhateverWokeOrStoppedBeforeThem) {
  const uint64_t stopped = world.StartRoutine(*probe, probe->WaitThenNote(0.05F, "stopped"));
  world.StartRoutine(*probe, WaitTwiceThenNote(*probe, 0.1F, 0.1F));
  world.StartRoutine(*probe, probe->WaitThenNote(0.3F, "late"));
  world.StopRoutine(stopped);
  Frames(30);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.first@6", "p.second@12", "p.late@18"}));
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
}

void NoteNextCall(platform::Component& c) {
  auto& p = static_cast<Probe&>(c);
  p.Note("next call@" + std::to_string(p.world().frameCount()));
}

// A next-frame call takes the place of a routine that waits one frame: it runs among the routines
// in the order they were all parked, and can be stopped the same way.
TEST_F(WorldSchedulerTest, NextFrameCallsRunInParkingOrderAmongRoutinesAndCanBeStopped) {
  world.StartRoutine(*probe, probe->NextFrameThenNote());
  world.CallNextFrame(*probe, NoteNextCall);
  world.StartRoutine(*probe, probe->WaitThenNote(0, "zero"));
  const uint64_t stopped = world.CallNextFrame(*probe, NoteNextCall);
  world.CallNextFrame(*probe, NoteNextCall);
  world.StopRoutine(stopped);
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.next@1", "p.next call@1", "p.zero@1", "p.next call@1"}));
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
}

// One way of stopping a routine's owner. The plain function pointer accepts only lambdas without
// captures, so the objects come in as arguments.
struct StopCase {
  const char* what;
  void (*stop)(platform::World& world, platform::GameObject& parent, platform::GameObject& owner);
};

TEST_F(WorldSchedulerTest, RoutinesStopForGoodWhenTheirOwnerIsDeactivatedOrDestroyed) {
  const std::vector<StopCase> cases = {
      {"deactivated", [](platform::World&, platform::GameObject&, platform::GameObject& o) { o.SetActive(false); }},
      {"parent deactivated",
       [](platform::World&, platform::GameObject& parent, platform::GameObject&) { parent.SetActive(false); }},
      {"destroyed", [](platform::World& w, platform::GameObject&, platform::GameObject& o) { w.Destroy(o); }},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::GameObject* parent = world.CreateObject("parent");
    platform::GameObject* o = world.CreateObject("r", parent);
    auto* p = world.AddComponent<Probe>(*o);
    p->tag = "r";
    world.Activate(*parent);
    world.StartRoutine(*p, p->WaitThenNote(0.1F, "woke"));
    world.StartRoutine(*p, p->NextFrameThenNote());
    world.CallNextFrame(*p, NoteNextCall);
    c.stop(world, *parent, *o);
    Frames(1);
    // Showing the owner again does not bring its routines back.
    parent->SetActive(true);
    if (world.Resolve(o->handle()) != nullptr) {
      o->SetActive(true);
    }
    Journal().clear();
    Frames(10);
    for (const std::string& e : Journal()) {
      EXPECT_EQ(e.find("woke"), std::string::npos) << e;
      EXPECT_EQ(e.find("next"), std::string::npos) << e;
    }
    EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
    world.Destroy(*parent);
    Frames(1);
  }
}

// A destroyed component's routines end with it at once, even where no deactivation stops them (its
// object was never active), however many other owners have routines waiting, parked before or
// after routines of others ended.
TEST_F(WorldSchedulerTest, ADestroyedComponentsRoutinesEndWithItWhateverElseWaits) {
  constexpr int kOwners = 150;
  std::vector<platform::GameObject*> objects;
  std::vector<Probe*> probes;
  for (int i = 0; i < kOwners; ++i) {
    objects.push_back(world.CreateObject("q" + std::to_string(i)));
    probes.push_back(world.AddComponent<Probe>(*objects.back()));
  }
  // Half of them wait from now, the other half from after the first destroys.
  for (int i = 0; i < kOwners; i += 2) {
    world.StartRoutine(*probes[i], probes[i]->WaitThenNote(100, "woke"));
  }
  size_t waiting = kOwners / 2;
  const auto destroy = [&](int i) {
    world.Destroy(*objects[i]);
    Frames(1);
    --waiting;
    ASSERT_EQ(world.scheduler().RoutineCount(), waiting) << "after destroying owner " << i;
  };
  for (int i = 0; i < kOwners / 2; i += 6) {
    destroy(i);
  }
  for (int i = 1; i < kOwners; i += 2) {
    world.StartRoutine(*probes[i], probes[i]->WaitThenNote(100, "woke"));
    ++waiting;
  }
  for (int i = 1; i < kOwners; ++i) {
    if (i % 2 == 1 || i >= kOwners / 2 || i % 6 != 0) {
      destroy(i);
    }
  }
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
}

TEST_F(WorldSchedulerTest, AHiddenOwnerTakesItsRoutinesAndInvocationsAlongAsItIsDestroyed) {
  // Hidden, so that nothing but the destroy itself ends them; each started its own way.
  platform::Extend<Probe>(registry).Op("Wait", &Probe::WaitThenNote);
  platform::GameObject* o = world.CreateObject("hidden");
  auto* byWorld = world.AddComponent<Probe>(*o);
  auto* byOperation = world.AddComponent<Probe>(*o);
  auto* byInvoke = world.AddComponent<Probe>(*o);
  auto* untouched = world.AddComponent<Probe>(*o);
  o->SetActive(false);
  world.Activate(*o);
  world.StartRoutine(*byWorld, byWorld->WaitThenNote(10, "late"));
  platform::FieldContext ctx;
  ctx.world = &world;
  byOperation->type().FindOp("Wait")->call(*byOperation, {10.0F, "late"}, ctx);
  byInvoke->Invoke("Tick", 10);
  untouched->tag = "untouched";
  ASSERT_EQ(world.scheduler().RoutineCount(), 2U);
  ASSERT_EQ(world.scheduler().PendingInvocations(), 1U);

  world.Destroy(*o);
  Frames(1);
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
  EXPECT_EQ(world.scheduler().PendingInvocations(), 0U);
}

// The sweep after a deactivation skips the list while every owner is known to be active; a routine
// started on a hidden owner, or an owner hidden after its routine started, still makes it look.
TEST_F(WorldSchedulerTest, AnyDeactivationEndsTheRoutinesOfOwnersAlreadyHidden) {
  platform::GameObject* hidden = world.CreateObject("hidden");
  auto* owner = world.AddComponent<Probe>(*hidden);
  world.Activate(*hidden);
  platform::GameObject* other = world.CreateObject("other");
  world.Activate(*other);
  const auto sweepByHidingOther = [&] {
    other->SetActive(false);
    other->SetActive(true);
  };

  hidden->SetActive(false);
  world.StartRoutine(*owner, owner->WaitThenNote(10, "late"));
  ASSERT_EQ(world.scheduler().RoutineCount(), 1U);
  sweepByHidingOther();
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);

  hidden->SetActive(true);
  world.StartRoutine(*owner, owner->WaitThenNote(10, "late"));
  sweepByHidingOther();
  EXPECT_EQ(world.scheduler().RoutineCount(), 1U);
  hidden->SetActive(false);
  EXPECT_EQ(world.scheduler().RoutineCount(), 0U);
}

TEST_F(WorldSchedulerTest, AnOperationReturningARoutineStartsItOnTheComponent) {
  platform::Register<Probe>(registry, "Probe2").Op("Wait", &Probe::WaitThenNote);
  platform::FieldContext ctx;
  ctx.world = &world;
  // The test never calls StartRoutine: calling the operation has to start the returned routine
  // itself, in the world given by the context. 0.05 s is 3 frames.
  registry.Find("Probe2")->FindOp("Wait")->call(*probe, {0.05F, "op"}, ctx);
  EXPECT_TRUE(ctx.error.empty()) << ctx.error;
  Frames(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"p.op@3"}));
}

}  // namespace
}  // namespace scene_test
