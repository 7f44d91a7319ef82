// The simulator's speed: dives a second of simulated players on the real game at the fixed 1/60 s
// frame, on one core (a player who keeps the 30 m line and three hooks, one on the 510 m line with
// every hook, and a whole casual month) and over worker processes (the shipped casual player,
// buying as it goes).

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/policy.h"
#include "app/sim/run.h"
#include "app/sim/sim_player.h"

namespace {

// Dives back to back on the starting line: one long session a day that ends when the stamina does.
sim::Policy ShortLinePlayer() {
  sim::Policy p;
  p.name = "bench";
  p.sessionsPerDay = {1, 1};
  p.sessionMinutes = {600, 600};
  p.thinkSeconds = 0.3;
  p.buy = sim::BuyRule::Never;
  p.videoChance = {{"default", 0.0}};
  return p;
}

// Dives a second of one player on one core, starting from the given line and hooks (0: a new
// profile's); `days` of play per iteration.
void RunDives(benchmark::State& state, int lineMetres, int hooks, int days) {
  const sim::Policy policy = ShortLinePlayer();
  const std::atomic<bool> stop{false};
  uint64_t dives = 0;
  int64_t index = 0;
  for (auto _ : state) {
    sim::PlayerSetup setup;
    setup.index = index++;
    setup.days = days;
    setup.assetsDir = HC_ASSETS_DIR;
    setup.startLineMetres = lineMetres;
    setup.startHooks = hooks;
    sim::SimPlayer player(policy, setup);
    sim::PlayCounters counters;
    std::vector<sim::DayRow> rows;
    sim::PlayerRow marks;
    std::string error;
    if (!player.Run(rows, marks, stop, &counters, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    dives += counters.dives.load();
  }
  state.counters["dives_per_s"] = benchmark::Counter(static_cast<double>(dives), benchmark::Counter::kIsRate);
}

void BM_DivesOneCore30m(benchmark::State& state) {
  RunDives(state, 0, 0, 2);
}
BENCHMARK(BM_DivesOneCore30m)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where a casual player spends most of the month: the longest line, 255 fish in the sea, and every
// hook bought (51). A dive here is a few thousand frames.
void BM_DivesOneCore510m(benchmark::State& state) {
  RunDives(state, 510, 51, 1);
}
BENCHMARK(BM_DivesOneCore510m)->Unit(benchmark::kMillisecond)->UseRealTime();

// One casual player's 30 days, start to end, on one core: the month the whole-run target is made
// of (a thousand of these in a minute on all cores).
void BM_CasualPlayerMonth(benchmark::State& state) {
  sim::Policy policy;
  std::string error;
  if (!sim::LoadPolicy(std::string(HC_ASSETS_DIR) + "/../config/players/casual.json", policy, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::atomic<bool> stop{false};
  uint64_t dives = 0;
  for (auto _ : state) {
    sim::PlayerSetup setup;
    setup.days = 30;
    setup.assetsDir = HC_ASSETS_DIR;
    sim::SimPlayer player(policy, setup);
    sim::PlayCounters counters;
    std::vector<sim::DayRow> rows;
    sim::PlayerRow marks;
    if (!player.Run(rows, marks, stop, &counters, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    dives += counters.dives.load();
  }
  state.counters["dives_per_s"] = benchmark::Counter(static_cast<double>(dives), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CasualPlayerMonth)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Casual players, two days each, over 1, 4 and every core's worth of worker processes.
void BM_CasualRunWorkers(benchmark::State& state) {
  sim::Policy policy;
  std::string error;
  if (!sim::LoadPolicy(std::string(HC_ASSETS_DIR) + "/../config/players/casual.json", policy, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "hookcaster-bench-sim";
  uint64_t dives = 0;
  for (auto _ : state) {
    sim::RunOptions options;
    options.workers = static_cast<int>(state.range(0));
    options.players = 2 * options.workers;
    options.days = 2;
    options.outDir = out.string();
    options.assetsDir = HC_ASSETS_DIR;
    options.progress = false;
    sim::RunResult result;
    if (!sim::RunPlayers(policy, options, result, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    dives += result.dives;
  }
  std::filesystem::remove_all(out);
  state.counters["dives_per_s"] = benchmark::Counter(static_cast<double>(dives), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CasualRunWorkers)
    ->Arg(1)
    ->Arg(4)
    ->Arg(static_cast<int>(std::max(1U, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
