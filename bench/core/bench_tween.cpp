// Cost of the tween system: one update of a live tween (a step over many, divided), making one, and
// restarting the line end's move.
// Targets: an update under 20 ns a tween, a creation under 0.3 us.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

enum class Kind { LocalMove, LocalMoveY, WorldMove, WorldMoveUnderParent, Scale, Punch, WithUpdateAction };

struct Scene {
  explicit Scene(int objects, bool parented) {
    GameObject* parent = nullptr;
    if (parented) {
      parent = world.CreateObject("mainCam");
      parent->SetLocalPosition({0, -5000, 0});
      world.Activate(*parent);
    }
    for (int i = 0; i < objects; ++i) {
      std::string name = "o";
      name += std::to_string(i);
      GameObject* o = world.CreateObject(name, parent);
      world.Activate(*o);
      targets.push_back(o);
    }
  }
  TypeRegistry registry;
  Log log;
  World world{registry, log};
  TweenSystem tweens{world};
  std::vector<GameObject*> targets;
};

Tween Start(TweenSystem& tweens, GameObject& o, Kind kind, int* counter) {
  switch (kind) {
    case Kind::LocalMove:
      return tweens.LocalMove(o, {100, 200, 0}, 1.0F);
    case Kind::LocalMoveY:
      return tweens.LocalMoveY(o, 200, 1.0F);
    case Kind::WorldMove:
    case Kind::WorldMoveUnderParent:
      return tweens.Move(o, {100, 200, 0}, 1.0F);
    case Kind::Scale:
      return tweens.Scale(o, 2.0F, 1.0F);
    case Kind::Punch:
      return tweens.PunchRotation(o, {0, 0, 15}, 1.0F, 10, 1.0F);
    case Kind::WithUpdateAction:
      return tweens.LocalMove(o, {100, 200, 0}, 1.0F).OnUpdate([counter] { ++*counter; });
  }
  return {};
}

void BM_TweenUpdate(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  constexpr int kTweens = 1000;
  Scene scene(kTweens, kind == Kind::WorldMoveUnderParent);
  int counter = 0;
  for (GameObject* o : scene.targets) {
    // Endless yo-yos stay live for the whole run.
    Start(scene.tweens, *o, kind, &counter).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    scene.tweens.Step(scene.world);
  }
  benchmark::DoNotOptimize(counter);
  state.counters["per_tween"] =
      benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate)
    ->ArgName("kind")
    ->Arg(static_cast<int>(Kind::LocalMove))
    ->Arg(static_cast<int>(Kind::LocalMoveY))
    ->Arg(static_cast<int>(Kind::WorldMove))
    ->Arg(static_cast<int>(Kind::WorldMoveUnderParent))
    ->Arg(static_cast<int>(Kind::Scale))
    ->Arg(static_cast<int>(Kind::Punch))
    ->Arg(static_cast<int>(Kind::WithUpdateAction));

// Making a tween (and killing it, so the pool stays at its steady size), with and without a
// completion action that captures a little state.
void BM_TweenCreate(benchmark::State& state) {
  const bool withAction = state.range(0) != 0;
  Scene scene(64, false);
  // 200 tweens already live, as in a busy dive.
  for (int i = 0; i < 200; ++i) {
    scene.tweens.Scale(*scene.targets[static_cast<size_t>(i % 64)], 2.0F, 100.0F);
  }
  int done = 0;
  size_t i = 0;
  for (auto _ : state) {
    GameObject& o = *scene.targets[i++ & 63];
    Tween t = scene.tweens.LocalMove(o, {10, 20, 0}, 0.5F);
    if (withAction) {
      t.OnComplete([&done, &o] { done += static_cast<int>(o.layer()); });
    }
    t.Kill();
  }
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_TweenCreate)->ArgName("action")->Arg(0)->Arg(1);

// The dive's own pattern: a zero-length jump made every frame, applied on the spot.
void BM_TweenJump(benchmark::State& state) {
  Scene scene(1, false);
  GameObject& hook = *scene.targets[0];
  float x = 0;
  for (auto _ : state) {
    scene.tweens.LocalMove(hook, {x, -400, 0}, 0);
    x += 1;
    if ((static_cast<int>(x) & 63) == 0) {
      scene.tweens.Step(scene.world);  // frees the finished jumps
    }
  }
}
BENCHMARK(BM_TweenJump);

// The hook's line end: a one-second world move made anew every frame and stepped, by Kill and Move
// (0) or by taking over the last move's record (1).
void BM_LineEndRestart(benchmark::State& state) {
  const bool restart = state.range(0) != 0;
  Scene scene(1, true);
  GameObject& end = *scene.targets[0];
  TweenHandle move;
  float y = 0;
  for (auto _ : state) {
    const Vec3 to{0, y, 0};
    if (restart) {
      move = scene.tweens.RestartMove(move, end, to, 1.0F).handle();
    } else {
      scene.tweens.Kill(move);
      move = scene.tweens.Move(end, to, 1.0F).handle();
    }
    scene.tweens.Step(scene.world);
    y += 1;
  }
}
BENCHMARK(BM_LineEndRestart)->ArgName("restart")->Arg(0)->Arg(1);

// A full hook: the catches shake for ten seconds each, a new one every few frames, while the line
// end's move is restarted every frame. The punches rest out of the walk until their last frame.
void BM_FullHookStep(benchmark::State& state) {
  const auto catches = static_cast<int>(state.range(0));
  Scene scene(catches + 1, false);
  GameObject& end = *scene.targets[static_cast<size_t>(catches)];
  TweenHandle move;
  std::vector<TweenHandle> shakes(static_cast<size_t>(catches));
  int frame = 0;
  for (auto _ : state) {
    // One catch starts its shake anew every 12 frames, so the hook always holds shakes of every age.
    const auto at = static_cast<size_t>((frame / 12) % catches);
    if (frame % 12 == 0) {
      scene.tweens.Kill(shakes[at]);
      shakes[at] = scene.tweens.PunchRotation(*scene.targets[at], {0, 0, 15}, 10, 1, 1).handle();
    }
    move = scene.tweens.RestartMove(move, end, {0, static_cast<float>(frame), 0}, 1.0F).handle();
    scene.tweens.Step(scene.world);
    ++frame;
  }
}
BENCHMARK(BM_FullHookStep)->ArgName("catches")->Arg(12)->Arg(51);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
