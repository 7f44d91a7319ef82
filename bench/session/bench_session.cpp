// The game as the headless driver runs it: start-up (store, settings, scene, start hooks) and one
// frame of the main screen.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/common/game_session.h"

namespace {

std::string FreshStorePath(const char* name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hookcaster-bench";
  std::filesystem::create_directories(dir);
  const std::filesystem::path store = dir / name;
  std::filesystem::remove(store);
  std::filesystem::remove(store.string() + "-wal");
  std::filesystem::remove(store.string() + "-shm");
  return store.string();
}

app::SessionOptions Options(const std::string& store) {
  app::SessionOptions options;
  options.storePath = store;
  options.assetsDir = HC_ASSETS_DIR;
  options.collectLog = false;
  return options;
}

// Opening the store, reading the settings, loading the main scene and running its start hooks.
void BM_Startup(benchmark::State& state) {
  const std::string store = FreshStorePath("startup.db");
  for (auto _ : state) {
    app::GameSession session(Options(store));
    std::string error;
    if (!session.Start(error) || !session.Launch(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(session.world());
  }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// The main screen idling: counters, the upgrade buttons' checks, the stamina clock.
void BM_MainScreenFrame(benchmark::State& state) {
  app::GameSession session(Options(FreshStorePath("main-screen.db")));
  std::string error;
  if (!session.Start(error) || !session.Launch(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) {
    session.RunFrame();  // past the cost files and the first counter refresh
  }
  for (auto _ : state) {
    session.RunFrame();
  }
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
