// The simulator's speed: dives a second of simulated players on the real game at the fixed 1/60 s
// frame, on one core (a player who keeps the 30 m line and three hooks) and over worker processes
// (the shipped casual player, buying as it goes).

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

void BM_DivesOneCore30m(benchmark::State& state) {
  const sim::Policy policy = ShortLinePlayer();
  const std::atomic<bool> stop{false};
  uint64_t dives = 0;
  int64_t index = 0;
  for (auto _ : state) {
    sim::PlayerSetup setup;
    setup.index = index++;
    setup.days = 2;
    setup.assetsDir = HC_ASSETS_DIR;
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
BENCHMARK(BM_DivesOneCore30m)->Unit(benchmark::kMillisecond)->UseRealTime();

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
