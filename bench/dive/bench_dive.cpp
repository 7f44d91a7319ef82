// One frame of a dive's ascent, measured on the real main scene: the worst case the shop can sell
// (510 m of line and 51 hooks, so 255 fish and 102 bubbles, the hook full with 51 catches hanging
// from it, the trailing line end) next to the same frame with an empty sea. Reported per frame:
// median and 99th percentile in microseconds, and heap allocations, counted by the replaced global
// operator new below.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/core/settings.h"
#include "game/dive/dive_rules.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/platform_types.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/scene_file/scene_loader.h"
#include "platform/services/asset_folder.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"

namespace {

// Allocations made while `countAllocations` is set, that is inside a measured frame.
bool countAllocations = false;
size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (countAllocations) {
    ++allocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
// The replaced operator new takes its memory from malloc, so free is the matching release; the
// compiler cannot see through the replacement and would warn otherwise.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Sound goes nowhere: a recording output would grow with every clip.
class SilentAudio : public platform::AudioOutput {
 public:
  void Play(std::string_view /*clip*/, float /*volume*/, uint32_t /*source*/) override {}
  void StopSource(uint32_t /*source*/) override {}
};

const platform::TypeRegistry& Registry() {
  static const platform::TypeRegistry registry = [] {
    platform::TypeRegistry r;
    platform::RegisterEngineTypes(r);
    game::RegisterGameTypes(r);
    return r;
  }();
  return registry;
}

// The main scene with the services a game session gives it, on a profile with the longest line and
// the most hooks, driven to the start of the ascent.
class DiveSession {
 public:
  explicit DiveSession(bool emptySea) {
    world_.SetService<platform::KeyValueStore>(&store_);
    world_.SetService<platform::Clock>(&clock_);
    world_.SetService<platform::Random>(&random_);
    world_.SetService<platform::AssetFolder>(&assets_);
    world_.SetService<game::GameSettings>(&settings_);
    world_.SetService<platform::AudioOutput>(&audio_);
    world_.SetTemplateSource(&loader_);
    store_.SetInt("linedistance", 510);
    store_.SetInt("hooknumber", 51);

    std::string error;
    if (!loader_.LoadScene(world_, "scenes/main.json", error)) {
      std::fprintf(stderr, "bench_dive: %s\n", error.c_str());
      std::exit(2);
    }
    world_.RunStartPhase();
    Frame();
    gm_ = game::FindGameManager(world_);
    if (gm_ == nullptr || !gm_->yg) {
      std::fprintf(stderr, "bench_dive: the main scene has no GameManager with its hook\n");
      std::exit(2);
    }
    gm_->StartGame();
    while (!gm_->start) {
      Frame();
    }
    if (emptySea) {
      ClearSea();
    } else {
      FillHook();
    }
    // Past the 10 s of the catches' swinging and the pop-ups' lives: the steady state of the ascent.
    for (int i = 0; i < 700; ++i) {
      Frame();
      KeepDiving();
    }
  }

  // One game frame, as the session runs it: the clock moves on, then the world runs.
  void Frame() {
    clock_.AdvanceSeconds(platform::World::kFrameSeconds);
    world_.RunFrame();
  }

  // The ascent would reach the top within a few hundred frames; put the view back down between
  // measured frames so every one of them is an ascent frame.
  void KeepDiving() {
    platform::GameObject* view = gm_->mainCam.get();
    if (view->localPosition().y < 2000) {
      view->SetLocalPosition({0, static_cast<float>(game::dive::DiveDepth(510)), 0});
    }
  }

  [[nodiscard]] size_t fishCount() const { return gm_->fishParent->children().size(); }
  [[nodiscard]] size_t bubbleCount() const { return gm_->seaParent->children().size(); }
  [[nodiscard]] int caught() const { return gm_->yg->number; }

 private:
  // Hangs the first 51 fish of the sea on the hook, as a dive that filled every hook would.
  void FillHook() {
    game::Yugou* hook = gm_->yg.get();
    for (platform::GameObject* fish : std::vector<platform::GameObject*>(gm_->fishParent->children())) {
      if (hook->number >= gm_->HookNumber()) {
        break;
      }
      if (auto* box = fish->GetComponent<platform::BoxCollider2D>()) {
        hook->OnTriggerEnter(*box);
      }
    }
  }

  void ClearSea() {
    for (platform::GameObject* layer : {gm_->fishParent.get(), gm_->seaParent.get()}) {
      for (platform::GameObject* child : layer->children()) {
        world_.Destroy(*child);
      }
    }
    // Whatever the hook caught on its first frame goes with the sea.
    gm_->yg->InitBeizhua();
    gm_->yg->number = 0;
    Frame();
  }

  platform::Log log_;
  platform::MemoryStore store_{log_};
  platform::ManualClock clock_{platform::LocalTime{1'750'000'000, 0}};
  platform::Random random_{1};
  platform::AssetFolder assets_{HC_ASSETS_DIR};
  game::GameSettings settings_;
  SilentAudio audio_;
  platform::SceneLoader loader_{assets_, Registry(), log_};
  platform::World world_{Registry(), log_};
  platform::PointerInput pointer_{world_};
  platform::TweenSystem tweens_{world_};
  platform::Physics2D physics_{world_};
  game::GameManager* gm_ = nullptr;
};

struct FrameStats {
  double medianUs = 0;
  double p99Us = 0;
};
FrameStats emptySeaStats;

void AscentFrame(benchmark::State& state, bool emptySea) {
  DiveSession session(emptySea);
  std::vector<double> frameUs;
  frameUs.reserve(1 << 20);
  size_t frames = 0;
  allocations = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    countAllocations = true;
    session.Frame();
    countAllocations = false;
    const auto end = std::chrono::steady_clock::now();
    if (frameUs.size() < frameUs.capacity()) {
      frameUs.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    ++frames;
    state.PauseTiming();
    session.KeepDiving();
    state.ResumeTiming();
  }
  std::sort(frameUs.begin(), frameUs.end());
  FrameStats stats;
  if (!frameUs.empty()) {
    stats.medianUs = frameUs[frameUs.size() / 2];
    stats.p99Us = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  }
  state.counters["median_us"] = stats.medianUs;
  state.counters["p99_us"] = stats.p99Us;
  state.counters["allocs_per_frame"] =
      frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["fish"] = static_cast<double>(session.fishCount());
  state.counters["bubbles"] = static_cast<double>(session.bubbleCount());
  state.counters["caught"] = session.caught();
  if (emptySea) {
    emptySeaStats = stats;
  } else if (emptySeaStats.medianUs > 0) {
    state.counters["median_vs_empty"] = stats.medianUs / emptySeaStats.medianUs;
  }
}

void BM_AscentFrameEmptySea(benchmark::State& state) {
  AscentFrame(state, true);
}
void BM_AscentFrameWorstCase(benchmark::State& state) {
  AscentFrame(state, false);
}

// The empty sea first, so the worst case can report its ratio to it.
BENCHMARK(BM_AscentFrameEmptySea)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_AscentFrameWorstCase)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
