#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class TweenSystemTest : public ::testing::Test {
 protected:
  TweenSystemTest() {
    // The sink writes into logLines through this, so a test can assert on what the tween system
    // logged.
    log.AddSink([this](LogOrigin, LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }

  // The object is activated before it is returned, so a tween can be started on it at once.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    world.Activate(*o);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  TypeRegistry registry;
  Log log;
  std::vector<std::string> logLines;
  // Order matters from here: the world takes the registry and the log by reference, and the tween
  // system takes the world. Destruction runs in reverse, so the tween system goes while its world
  // still exists.
  World world{registry, log};
  TweenSystem tweens{world};
};

TEST_F(TweenSystemTest, IsTheWorldsService) {
  // Constructing the tween system with the world is enough to make it findable as a service; the
  // fixture makes no separate registration call.
  EXPECT_EQ(world.Service<TweenSystem>(), &tweens);
}

TEST_F(TweenSystemTest, DefaultEaseIsOutQuadAndLinearIsAvailable) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  tweens.LocalMove(*a, {100, 0, 0}, 1.0F);
  tweens.LocalMove(*b, {100, 0, 0}, 1.0F).SetEase(Ease::Linear);
  Frames(30);
  // After 30 of 60 frames t is 0.5. Out-quad gives 1 - 0.5 * 0.5 = 0.75, hence 75, while the
  // linear tween stands at 50.
  EXPECT_NEAR(a->localPosition().x, 75.0F, 0.01F);
  EXPECT_NEAR(b->localPosition().x, 50.0F, 0.01F);
}

TEST_F(TweenSystemTest, CompletionRunsOnceOnTheLastFrameWithTheEndValueInPlace) {
  GameObject* cam = Make("cam");
  cam->SetLocalPosition({5, 7680, 0});
  int completions = 0;
  // Starts at -1, a value the tween cannot produce, so an action that never ran is not mistaken
  // for one that saw 0.
  float yAtCompletion = -1;
  tweens.LocalMoveY(*cam, 0, 0.3F).OnComplete([&] {
    ++completions;
    yAtCompletion = cam->localPosition().y;
  });
  // 17 frames make about 0.283 s, just short of the 0.3 s duration, so completion must still be
  // outstanding.
  Frames(17);
  EXPECT_EQ(completions, 0);
  Frames(1);  // 18 frames of 1/60 s make 0.3 s
  EXPECT_EQ(completions, 1);
  // Exact comparison: the last frame has to write the end value itself, not an eased result close
  // to it, and do so before the action runs.
  EXPECT_EQ(yAtCompletion, 0.0F);
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0U);
  EXPECT_EQ(cam->localPosition().x, 5.0F) << "a one-axis move leaves the other axes alone";
}

TEST_F(TweenSystemTest, KillStopsInPlaceWithoutCompletion) {
  GameObject* o = Make("o");
  int completions = 0;
  Tween t = tweens.LocalMove(*o, {100, 0, 0}, 1.0F).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(30);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  // With the 30 frames before the kill this makes 90, well past the 60 the tween would have
  // needed, so a late completion would show.
  Frames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(o->localPosition().x, 50.0F, 0.01F);
}

TEST_F(TweenSystemTest, KillTweensOfKillsOnlyThatTargetsTweens) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  int completions = 0;
  tweens.LocalMove(*a, {10, 0, 0}, 0.5F).OnComplete([&] { ++completions; });
  tweens.Scale(*a, 2.0F, 0.5F).OnComplete([&] { ++completions; });
  tweens.LocalMove(*b, {10, 0, 0}, 0.5F).OnComplete([&] { ++completions; });
  // The return value counts the tweens killed: the move and the scale of a. The move of b stays
  // and supplies the single completion expected below.
  EXPECT_EQ(tweens.KillTweensOf(*a), 2);
  Frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(b->localPosition().x, 10.0F);
  // No frame ran between starting the scale and killing it, so a still has its initial scale of 1.
  EXPECT_EQ(a->localScale().x, 1.0F);
}

// Killed tweens leave entries in the update order until they are many; the kills that finally make
// them many must not make a target's later tweens slip past.
TEST_F(TweenSystemTest, KillTweensOfGetsEveryTweenWhateverHasBeenKilledBefore) {
  for (int dead = 0; dead <= 160; ++dead) {
    World w{registry, log};
    TweenSystem t{w};
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    w.Activate(*a);
    w.Activate(*b);
    t.LocalMove(*a, {10, 0, 0}, 1.0F);
    t.Scale(*a, 2.0F, 1.0F);
    t.LocalMoveX(*a, 5.0F, 1.0F);
    t.LocalMove(*b, {10, 0, 0}, 1.0F);
    std::vector<TweenHandle> doomed;
    for (int i = 0; i < dead; ++i) {
      doomed.push_back(t.LocalMove(*b, {1, 0, 0}, 1.0F).handle());
    }
    for (const TweenHandle h : doomed) {
      t.Kill(h);
    }
    EXPECT_EQ(t.KillTweensOf(*a), 3) << dead << " killed before";
    EXPECT_EQ(t.activeCount(), 1U) << dead << " killed before";
  }
}

// A punch that rests is out of the update order, and one woken is back in it: the kill must find
// each where it is, and a new target in a destroyed one's place starts with none.
TEST_F(TweenSystemTest, KillTweensOfFindsTweensRestingWokenAndInTheOrder) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  const Tween woken = tweens.PunchRotation(*a, {0, 0, 30}, 2.0F);
  tweens.PunchRotation(*a, {0, 0, 10}, 2.0F);
  tweens.PunchRotation(*b, {0, 0, 10}, 2.0F);
  Frames(3);  // the punches rest
  tweens.LocalMove(*a, {10, 0, 0}, 1.0F);
  tweens.SetEase(woken.handle(), Ease::Linear);  // back to every frame
  Frames(1);
  EXPECT_EQ(tweens.KillTweensOf(*a), 3);
  EXPECT_EQ(tweens.activeCount(), 1U);
  world.Destroy(*b);
  Frames(1);
  EXPECT_EQ(tweens.activeCount(), 0U);
  GameObject* c = Make("c");  // in b's place
  tweens.LocalMove(*c, {10, 0, 0}, 1.0F);
  EXPECT_EQ(tweens.KillTweensOf(*c), 1);
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenSystemTest, ZeroDurationAppliesOnTheSpotAndCompletesInTheNextTweenPhase) {
  GameObject* hook = Make("hook");
  int completions = 0;
  tweens.LocalMove(*hook, {-540, -400, 0}, 0).OnComplete([&] { ++completions; });
  EXPECT_EQ(hook->localPosition(), (Vec3{-540, -400, 0}));
  EXPECT_EQ(completions, 0);
  // Code that places the object afterwards in the same frame is not overwritten by the jump.
  hook->SetLocalPosition({0, -630, 0});
  // The tween is still pending for its completion, but its value was already written by the call.
  // This frame must run the action without writing the position again.
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(hook->localPosition(), (Vec3{0, -630, 0}));
}

TEST_F(TweenSystemTest, NewestTweenOnATargetWinsTheFrame) {
  GameObject* o = Make("o");
  tweens.LocalMove(*o, {100, 0, 0}, 1.0F);
  tweens.LocalMove(*o, {-100, 0, 0}, 1.0F).SetEase(Ease::Linear);
  Frames(30);
  // Both tweens write x in the same frame. The older one gives 75 and the newer linear one -50,
  // and the later write is what remains.
  EXPECT_NEAR(o->localPosition().x, -50.0F, 0.01F);
}

// The line end of the hook: a fresh 1 s move toward the same point every frame must still close in,
// so a new tween advances in the frame it was made.
TEST_F(TweenSystemTest, AMoveRestartedEveryFrameStillTrailsTowardItsGoal) {
  GameObject* end = Make("lineend");
  end->SetPosition({0, 1000, 0});
  for (int i = 0; i < 120; ++i) {
    // One frame of a 1 s out-quad move leaves (59/60)^2 of the distance. Repeated 120 times with
    // the newest move winning, that is about 0.018 of 1000, so y ends near 18. If a new tween
    // waited a frame before moving, the restarts would hold the object back.
    tweens.Move(*end, {0, 0, 0}, 1.0F);
    world.RunFrame();
  }
  const float y = end->position().y;
  EXPECT_LT(y, 100.0F);
  EXPECT_GT(y, 0.0F);
  // A move made in iteration k runs through frame k + 59. After frame 120 the 61st has just ended,
  // and those made in iterations 62 to 120 remain, which is 59.
  EXPECT_EQ(tweens.activeCount(), 59U) << "each move lives its 60 frames, then ends";
}

TEST_F(TweenSystemTest, WorldMoveReachesItsPointUnderAParentThatKeepsMoving) {
  GameObject* cam = Make("mainCam");
  cam->SetLocalPosition({0, -3000, 0});
  cam->SetLocalScale({2, 2, 2});
  GameObject* a = Make("icon", cam);
  GameObject* b = Make("icon", cam);
  a->SetLocalPosition({10, -700, 0});
  b->SetLocalPosition({-10, -600, 0});
  tweens.Move(*a, {300, 800, 0}, 1.0F);
  tweens.Move(*b, {-300, 800, 0}, 1.0F);
  for (int i = 0; i < 60; ++i) {
    // The parent climbs 60 * 12 = 720 units during the move. A goal turned into local coordinates
    // once at the start would therefore end 720 too high, at y = 1520, so the world goal has to be
    // resolved against the parent as it moves.
    cam->SetLocalPosition(cam->localPosition() + Vec3{0, 12, 0});  // the view rises under the icons
    world.RunFrame();
  }
  EXPECT_NEAR(a->position().x, 300.0F, 0.01F);
  EXPECT_NEAR(a->position().y, 800.0F, 0.01F);
  EXPECT_NEAR(b->position().x, -300.0F, 0.01F);
  EXPECT_NEAR(b->position().y, 800.0F, 0.01F);
}

struct YoyoCase {
  int loops;
  float expectedEnd;
};

TEST_F(TweenSystemTest, YoyoWithACountEndsOnTheRightSide) {
  // The start scale is 0.5 and the goal 1. An odd number of runs finishes at the goal, an even
  // number finishes back at the start.
  const YoyoCase cases[] = {{1, 1.0F}, {2, 0.5F}, {3, 1.0F}, {4, 0.5F}};
  for (const YoyoCase& c : cases) {
    GameObject* o = Make("mark");
    o->SetLocalScale({0.5F, 0.5F, 0.5F});
    int completions = 0;
    tweens.Scale(*o, 1.0F, 0.5F).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // One run of 0.5 s takes 30 frames. Three loops need 90, so after 89 the action must not have
    // run, and the next frame has to complete it.
    Frames(30 * c.loops - 1);
    EXPECT_EQ(completions, 0) << c.loops << " loops";
    Frames(1);
    EXPECT_EQ(completions, 1) << c.loops << " loops";
    EXPECT_EQ(o->localScale().x, c.expectedEnd) << c.loops << " loops";
  }
}

TEST_F(TweenSystemTest, YoyoPlaysBackwardsOnEverySecondRun) {
  GameObject* o = Make("o");
  tweens.LocalMoveX(*o, 100, 1.0F).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
  // A loop count of -1 goes on without end. Frame 90 is 1.5 runs in: the second run plays from 100
  // to 0 and is half done, at 50.
  Frames(90);  // half-way back
  EXPECT_NEAR(o->localPosition().x, 50.0F, 0.05F);
  Frames(30);  // back at the start
  EXPECT_NEAR(o->localPosition().x, 0.0F, 0.05F);
}

TEST_F(TweenSystemTest, HugeLoopCountsPulseForAsLongAsNeeded) {
  GameObject* btn = Make("collectBtn");
  btn->SetLocalScale({0.8F, 0.8F, 0.8F});
  Tween t = tweens.Scale(*btn, 1.0F, 0.5F).SetLoops(9'999'999, LoopType::Yoyo);
  // Both extremes start outside the range of the pulse, so the first frame replaces them.
  float lo = 2;
  float hi = 0;
  // One minute of frames covers 120 runs of 30 frames, a tiny part of the loop count, so the tween
  // must still be active afterwards.
  for (int i = 0; i < 60 * 60; ++i) {
    world.RunFrame();
    lo = std::min(lo, btn->localScale().x);
    hi = std::max(hi, btn->localScale().x);
  }
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(lo, 0.8F, 0.001F);
  EXPECT_NEAR(hi, 1.0F, 0.001F);
}

TEST_F(TweenSystemTest, RestartLoopsJumpBackToTheStart) {
  GameObject* o = Make("o");
  tweens.LocalMoveX(*o, 100, 1.0F).SetLoops(3).SetEase(Ease::Linear);
  // 1.5 runs of 60 frames: the second run began again at 0 and is half done. The third ends at
  // frame 180 on the goal itself.
  Frames(90);
  EXPECT_NEAR(o->localPosition().x, 50.0F, 0.05F);
  Frames(90);
  EXPECT_EQ(o->localPosition().x, 100.0F);
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenSystemTest, PunchRotationShakesAroundTheStartAndReturnsExactly) {
  GameObject* fish = Make("fish3");
  fish->SetLocalEulerAngles({0, 0, -75});
  tweens.PunchRotation(*fish, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear);
  Frames(150);  // a quarter: the forward peak
  // The swing fades as time runs out. At a quarter of the 10 s it has 0.75 of the punch left, so
  // the angle is -75 + 11.25 = -63.75; at three quarters it is -75 - 3.75 = -78.75.
  EXPECT_NEAR(fish->localEulerAngles().z, -75.0F + 15.0F * 0.75F, 0.01F);
  Frames(300);  // three quarters: the backward swing
  EXPECT_NEAR(fish->localEulerAngles().z, -75.0F - 15.0F * 0.25F, 0.01F);
  Frames(150);
  EXPECT_EQ(fish->localEulerAngles(), (Vec3{0, 0, -75}));
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenSystemTest, PunchesStartedLaterShakeExactlyLikeTheFirst) {
  // The catches on the hook: each starts its shake when it is caught, the next ones while the first
  // still shakes. Each must go through the very angles a lone punch goes through.
  TypeRegistry aloneRegistry;
  World alone{aloneRegistry, log};
  TweenSystem aloneTweens{alone};
  GameObject* reference = alone.CreateObject("fish3");
  alone.Activate(*reference);
  reference->SetLocalEulerAngles({0, 0, -20});
  aloneTweens.PunchRotation(*reference, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear);

  GameObject* first = Make("fish1");
  tweens.PunchRotation(*first, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear);
  Frames(37);
  GameObject* later = Make("fish2");
  later->SetLocalEulerAngles({0, 0, -20});
  tweens.PunchRotation(*later, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear);
  // The punch lasts 600 frames; the other 20 check that both objects also rest at the same angles
  // afterwards. Equality is exact, so even a rounding difference caused by starting at frame 37
  // would fail.
  for (int frame = 0; frame < 620; ++frame) {
    world.RunFrame();
    alone.RunFrame();
    ASSERT_EQ(later->localEulerAngles(), reference->localEulerAngles()) << "frame " << frame;
  }
}

// A punch that nothing looks at is applied late; one on a target with a child is applied every
// frame. Whatever happens to the two alike, whatever looks at the late one sees what the other shows.
TEST_F(TweenSystemTest, APunchAppliedLateShowsWhatOneAppliedEveryFrameShows) {
  struct Watcher : PlaceWatcher {
    void OnPlaceChanged(GameObject& object) override { heard.push_back(object.name() + "@" + std::to_string(frame)); }
    std::vector<std::string> heard;
    int frame = 0;
  } watcher;
  world.SetPlaceWatcher(&watcher);
  struct Pair {
    GameObject* late;
    GameObject* everyFrame;
  };
  auto pair = [&](const std::string& name, Vec3 euler) {
    Pair p{Make(name), Make(name)};
    Make("child", p.everyFrame);
    p.late->SetLocalEulerAngles(euler);
    p.everyFrame->SetLocalEulerAngles(euler);
    return p;
  };
  const Pair pairs[] = {pair("a", {0, 0, -20}), pair("b", {0, 180, 5}), pair("c", {3, 0, 0}), pair("d", {0, 0, 0})};
  // Something that looks at a target during the tweens' step, before its punch's turn.
  GameObject* early = Make("early");
  tweens.LocalMove(*early, {0, 100, 0}, 60.0F).OnUpdate([&] { (void)pairs[3].late->localEulerAngles(); });
  std::vector<std::pair<TweenHandle, TweenHandle>> punches;
  for (const Pair& p : pairs) {
    punches.emplace_back(
        tweens.PunchRotation(*p.late, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear).handle(),
        tweens.PunchRotation(*p.everyFrame, {0, 0, 15}, 10.0F, 1, 1.0F).SetEase(Ease::Linear).handle());
  }
  auto both = [&](size_t i, const std::function<void(GameObject&, TweenHandle)>& change) {
    change(*pairs[i].late, punches[i].first);
    change(*pairs[i].everyFrame, punches[i].second);
  };
  std::pair<GameObject*, GameObject*> riders{nullptr, nullptr};
  uint32_t dice = 7;
  for (int frame = 1; frame <= 700; ++frame) {
    watcher.frame = frame;
    switch (frame) {
      case 90:  // another tween on the target: the two update in creation order
        both(0, [&](GameObject& o, TweenHandle) { tweens.PunchRotation(o, {0, 0, -40}, 0.5F, 3, 0.5F); });
        break;
      case 120:  // a setter: the change reaches no frame already counted
        both(1, [&](GameObject&, TweenHandle h) { tweens.SetEase(h, Ease::OutQuad); });
        break;
      case 200:  // a child: its cached world matrix must see every frame
        riders = {Make("rider", pairs[2].late), Make("rider", pairs[2].everyFrame)};
        break;
      case 250:  // a place watch: it fires on the frame it would have
        both(3, [&](GameObject& o, TweenHandle) { o.WatchPlace(); });
        break;
      case 400:  // killed where the last frame left it
        both(1, [&](GameObject&, TweenHandle h) { tweens.Kill(h); });
        break;
      case 50:
        for (const Pair& p : pairs) {
          ASSERT_NE(p.late->deferredMotion(), nullptr) << p.late->name() << ": the test needs it late";
          ASSERT_EQ(p.everyFrame->deferredMotion(), nullptr) << p.late->name() << ": a child keeps it every frame";
        }
        break;
      default:
        break;
    }
    if (frame == 90 || frame == 120 || frame == 200 || frame == 400) {
      // Looked at right after a change, before the frame that follows it. (Not after the watch:
      // a look would fire it then, and hide whether the frame fires it on time.)
      for (const Pair& p : pairs) {
        ASSERT_EQ(p.late->localEulerAngles(), p.everyFrame->localEulerAngles()) << p.late->name() << " " << frame;
      }
    }
    world.RunFrame();
    for (const Pair& p : pairs) {
      // The hook sets where its catch hangs every frame, which the shake need not wait for.
      p.late->SetLocalPosition({static_cast<float>(frame), 2, 0});
      p.everyFrame->SetLocalPosition({static_cast<float>(frame), 2, 0});
      dice = dice * 1664525U + 1013904223U;
      if (dice >> 28 == 0 || frame % 97 == 0) {
        ASSERT_EQ(p.late->localEulerAngles(), p.everyFrame->localEulerAngles()) << p.late->name() << " frame " << frame;
        ASSERT_EQ(p.late->LocalToWorld().m[0][0], p.everyFrame->LocalToWorld().m[0][0]) << p.late->name();
      }
    }
    if (riders.first != nullptr) {
      ASSERT_EQ(riders.first->LocalToWorld().m[0][1], riders.second->LocalToWorld().m[0][1]) << "frame " << frame;
    }
  }
  for (const Pair& p : pairs) {
    EXPECT_EQ(p.late->localEulerAngles(), p.everyFrame->localEulerAngles()) << p.late->name();
  }
  // Each place change heard twice on the same frame: once from each of the pair.
  ASSERT_FALSE(watcher.heard.empty());
  ASSERT_EQ(watcher.heard.size() % 2, 0U);
  for (size_t i = 0; i < watcher.heard.size(); i += 2) {
    EXPECT_EQ(watcher.heard[i], watcher.heard[i + 1]);
  }
  world.SetPlaceWatcher(nullptr);
}

// Actions run inside the step, some before the punches' turns and some after. What they see of a
// resting punch and what they do to it must go exactly as with one applied every frame: looks,
// setters, a new child, a place watch, a kill of the target's tweens and the punch's last frame.
TEST_F(TweenSystemTest, ActionsInTheStepMeetARestingPunchAsOneAppliedEveryFrame) {
  struct Watcher : PlaceWatcher {
    void OnPlaceChanged(GameObject& object) override { heard.push_back(object.name() + " " + when); }
    std::vector<std::string> heard;
    std::string when;
  } watcher;
  world.SetPlaceWatcher(&watcher);
  struct Twin {
    GameObject* late;
    GameObject* everyFrame;
    TweenHandle lateShake;
    TweenHandle everyShake;
  };
  std::vector<Twin> twins;
  for (int i = 0; i < 7; ++i) {
    Twin t{Make("late"), Make("every"), {}, {}};
    Make("child", t.everyFrame);
    t.late->SetLocalEulerAngles({0, 0, static_cast<float>(10 * i)});
    t.everyFrame->SetLocalEulerAngles({0, 0, static_cast<float>(10 * i)});
    twins.push_back(t);
  }
  std::vector<std::string> seen;
  int frame = 0;
  auto meddle = [&](const char* phase) {
    watcher.when = std::to_string(frame) + phase;
    const bool before = phase[0] == 'b';
    auto both = [&](const Twin& t, const std::function<void(GameObject&, TweenHandle)>& act) {
      act(*t.late, t.lateShake);
      act(*t.everyFrame, t.everyShake);
    };
    // Every twin is looked at, but those whose watch must fire on its own. Twin 0 shakes for a
    // second: its last frame is frame 60.
    for (size_t i = 0; i < 5; ++i) {
      both(twins[i], [&](GameObject& o, TweenHandle) {
        seen.push_back(o.name() + " " + std::to_string(i) + " " + watcher.when + " " +
                       std::to_string(std::bit_cast<uint32_t>(o.localEulerAngles().z)));
      });
    }
    if (frame == 20 && before) {
      both(twins[1], [&](GameObject&, TweenHandle h) { tweens.SetEase(h, Ease::OutQuad); });
    }
    if (frame == 25 && !before) {
      both(twins[2], [&](GameObject&, TweenHandle h) { tweens.SetEase(h, Ease::InQuad); });
    }
    if (frame == 30 && before) {
      both(twins[3], [&](GameObject& o, TweenHandle) { Make("rider", &o); });
    }
    if (frame == 35 && before) {
      both(twins[5], [&](GameObject& o, TweenHandle) { o.WatchPlace(); });
    }
    // A newer punch turns twin 6, holding still where its wave stays at zero (no elasticity: frames
    // 56 to 65). Watched after the old punch's turn, the twin must hear the old punch's frame, which
    // the newer one then writes over.
    if (frame == 45 && before) {
      both(twins[6], [&](GameObject& o, TweenHandle) {
        tweens.PunchRotation(o, {0, 0, -30}, 1.0F, 3, 0.0F).SetEase(Ease::Linear);
      });
    }
    if (frame == 62 && !before) {
      both(twins[6], [&](GameObject& o, TweenHandle) { o.WatchPlace(); });
    }
    if (frame == 40 && !before) {
      both(twins[4], [&](GameObject& o, TweenHandle) {
        seen.push_back(o.name() + " killed " + std::to_string(tweens.KillTweensOf(o)));
      });
    }
    watcher.when = std::to_string(frame) + " turns";
  };
  GameObject* early = Make("early");
  tweens.LocalMove(*early, {0, 1, 0}, 60.0F).OnUpdate([&] { meddle("before"); });
  for (size_t i = 0; i < twins.size(); ++i) {
    Twin& t = twins[i];
    if (i == 4) {
      tweens.Scale(*t.late, 2.0F, 5.0F);  // older than the punch, and never resting
      tweens.Scale(*t.everyFrame, 2.0F, 5.0F);
    }
    const float seconds = i == 0 ? 1.0F : 4.0F;
    t.lateShake = tweens.PunchRotation(*t.late, {0, 0, 15}, seconds, 2, 0.5F).SetEase(Ease::Linear).handle();
    t.everyShake = tweens.PunchRotation(*t.everyFrame, {0, 0, 15}, seconds, 2, 0.5F).SetEase(Ease::Linear).handle();
  }
  GameObject* later = Make("later");
  tweens.LocalMove(*later, {0, 1, 0}, 60.0F).OnUpdate([&] { meddle("after"); });
  for (frame = 1; frame <= 120; ++frame) {
    if (frame == 10) {
      for (const Twin& t : twins) {
        ASSERT_NE(t.late->deferredMotion(), nullptr) << "the test needs it late";
      }
    }
    world.RunFrame();
  }
  ASSERT_EQ(seen.size() % 2, 0U);
  for (size_t i = 0; i < seen.size(); i += 2) {
    EXPECT_EQ(seen[i].substr(seen[i].find(' ')), seen[i + 1].substr(seen[i + 1].find(' '))) << seen[i];
  }
  ASSERT_FALSE(watcher.heard.empty());
  ASSERT_EQ(watcher.heard.size() % 2, 0U);
  for (size_t i = 0; i < watcher.heard.size(); i += 2) {
    EXPECT_EQ(watcher.heard[i].substr(watcher.heard[i].find(' ')),
              watcher.heard[i + 1].substr(watcher.heard[i + 1].find(' ')))
        << watcher.heard[i];
  }
  for (const Twin& t : twins) {
    EXPECT_EQ(t.late->localEulerAngles(), t.everyFrame->localEulerAngles());
  }
  world.SetPlaceWatcher(nullptr);
}

TEST_F(TweenSystemTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* popup = Make("jinbi");
  int completions = 0;
  int updates = 0;
  tweens.LocalMove(*popup, {86, 100, 0}, 1.0F).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  tweens.Scale(*popup, 2.0F, 0.5F);
  Frames(10);
  world.Destroy(*popup);
  Frames(1);  // destroyed at the end of this frame
  // Taken after the destroying frame, because the target still exists while that frame runs and
  // its tween may still update.
  const int updatesAtDestroy = updates;
  Frames(100);
  EXPECT_EQ(tweens.activeCount(), 0U);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesAtDestroy);
}

TEST_F(TweenSystemTest, StaleHandleTouchesNothingEvenWhenTheSlotIsReused) {
  GameObject* o = Make("o");
  Tween old = tweens.LocalMove(*o, {1, 0, 0}, 0.1F);
  Frames(10);
  ASSERT_FALSE(old.IsActive());
  int completions = 0;
  Tween fresh = tweens.LocalMove(*o, {100, 0, 0}, 1.0F).OnComplete([&] { ++completions; });
  // Both handles carry the same index here, so the index alone cannot tell them apart; the old one
  // must be recognised as stale by something else.
  EXPECT_EQ(fresh.handle().index, old.handle().index) << "the freed slot is reused";
  old.Kill();
  // A leak into the new tween would show below: five loops would keep it from completing within 60
  // frames, and the replaced action would add 100.
  old.SetEase(Ease::Linear).SetLoops(5).OnComplete([&] { completions += 100; });
  EXPECT_TRUE(fresh.IsActive());
  Frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o->localPosition().x, 100.0F);
}

TEST_F(TweenSystemTest, ActionsMayChainKillAndDestroy) {
  GameObject* cam = Make("mainCam");
  GameObject* icon = Make("icon");
  std::vector<std::string> steps;
  // The descent: a completion starts the next tween, whose completion ends the chain.
  tweens.LocalMoveY(*cam, 0, 0.3F).OnComplete([&] {
    steps.emplace_back("down");
    tweens.LocalMoveY(*cam, 7680, 0.5F).OnComplete([&] { steps.emplace_back("ascent"); });
  });
  // An update action that kills its own tween; a completion that destroys its target.
  Tween self;
  int selfUpdates = 0;
  self = tweens.LocalMoveX(*cam, 50, 1.0F).OnUpdate([&] {
    if (++selfUpdates == 3) {
      self.Kill();
    }
  });
  tweens.Move(*icon, {0, 500, 0}, 0.2F).OnComplete([&] { world.Destroy(*icon); });

  Frames(18);
  ASSERT_EQ(steps.size(), 1U);
  // The ascent lasts 30 frames, 19 to 48. Frame 47 must still lack its completion and frame 48
  // must bring it.
  Frames(29);
  ASSERT_EQ(steps.size(), 1U);
  Frames(1);  // 30 frames: made during frame 18's tweens phase, it first moved in frame 19
  ASSERT_EQ(steps.size(), 2U);
  EXPECT_EQ(cam->localPosition().y, 7680.0F);
  EXPECT_EQ(selfUpdates, 3);
  EXPECT_EQ(world.Find("icon"), nullptr);
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenSystemTest, BadDurationFallsBackToAJumpWithALogLine) {
  GameObject* o = Make("o");
  tweens.LocalMove(*o, {3, 0, 0}, -1.0F);
  // Checked without running a frame: a negative duration is treated like zero and the value is
  // applied inside the call.
  EXPECT_EQ(o->localPosition().x, 3.0F);
  ASSERT_EQ(logLines.size(), 1U);
  EXPECT_NE(logLines[0].find("duration"), std::string::npos);
}

// The hook's line end restarts its one-second world move every frame. Whether its record is taken
// over or the move is made anew, the world must see exactly Kill and Move: the same handles and the
// same bits, frame after frame. Each case runs a pair of worlds, one on each path, side by side.
class RestartMoveTest : public ::testing::Test {
 protected:
  enum class Company {
    Alone,               // the record is taken over nearly every frame
    NewerTweenOnTheEnd,  // a tween made after the move: the next restart must be a fresh move
    FromAnAction,        // restarted during the step: the fresh move waits for the next frame
  };
  struct Side {
    explicit Side(bool reuse) : reuse(reuse) {
      layer = world.CreateObject("layer", nullptr);
      world.Activate(*layer);
      layer->SetLocalScale({2, 2, 1});
      end = world.CreateObject("lineend", layer);
      world.Activate(*end);
      pump = world.CreateObject("pump", nullptr);
      world.Activate(*pump);
    }
    void Restart() {
      if (reuse) {
        move = tweens.RestartMove(move, *end, goal, 1.0F).handle();
      } else {
        tweens.Kill(move);
        move = tweens.Move(*end, goal, 1.0F).handle();
      }
    }
    bool reuse;
    TypeRegistry registry;
    Log log;
    World world{registry, log};
    TweenSystem tweens{world};
    GameObject* layer = nullptr;
    GameObject* end = nullptr;
    GameObject* pump = nullptr;
    TweenHandle move;
    Vec3 goal;
  };

  static void Frame(Side& s, Company company, int frame) {
    s.layer->SetLocalPosition({0, -3.5F * static_cast<float>(frame), 0});  // the view rises
    s.goal = {300 * std::sin(0.1F * static_cast<float>(frame)), 500.0F - static_cast<float>(frame), 0};
    if (frame % 7 == 3) {
      s.tweens.Kill(s.move);  // a stale handle
    }
    if (company != Company::FromAnAction) {
      s.Restart();
    }
    if (frame % 5 == 0) {
      s.tweens.SetEase(s.move, Ease::Linear);  // a record taken over starts plain again
    }
    if (company == Company::NewerTweenOnTheEnd && frame % 4 == 0) {
      s.tweens.LocalMove(*s.end, {static_cast<float>(frame), 0, 0}, 0.05F);
    }
    s.world.RunFrame();
  }

  static void ExpectSameBits(Vec3 a, Vec3 b, int frame) {
    ASSERT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x)) << "frame " << frame;
    ASSERT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y)) << "frame " << frame;
    ASSERT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z)) << "frame " << frame;
  }
};

TEST_F(RestartMoveTest, IsKillAndMoveToTheBitWhetherTheRecordIsTakenOverOrNot) {
  for (const Company company : {Company::Alone, Company::NewerTweenOnTheEnd, Company::FromAnAction}) {
    SCOPED_TRACE(static_cast<int>(company));
    Side fresh(false);
    Side reused(true);
    for (Side* s : {&fresh, &reused}) {
      // Made first, so that its action runs before the line end's move in every step.
      s->tweens.LocalMove(*s->pump, {0, 1, 0}, 1000.0F).OnUpdate([s, company] {
        if (company == Company::FromAnAction) {
          s->Restart();
        }
      });
    }
    for (int frame = 1; frame <= 400; ++frame) {
      Frame(fresh, company, frame);
      Frame(reused, company, frame);
      ASSERT_EQ(fresh.move, reused.move) << "frame " << frame;
      ASSERT_EQ(fresh.tweens.activeCount(), reused.tweens.activeCount()) << "frame " << frame;
      ExpectSameBits(fresh.end->localPosition(), reused.end->localPosition(), frame);
      ExpectSameBits(fresh.end->position(), reused.end->position(), frame);
    }
  }
}

}  // namespace
}  // namespace platform
