// The game as the headless driver runs it: start-up from a fresh profile to the first frame, and
// one frame of the main screen.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/common/game_session.h"
#include "bench/common/frame_stats.h"

namespace {

// A folder of its own under the system's temporary folder, removed with everything in it when the
// benchmark ends, so runs leave nothing behind.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hookcaster-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("bench_session: mkdtemp");
      std::exit(2);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // A new, empty folder inside this one: one profile and its event log.
  [[nodiscard]] std::filesystem::path Fresh(const std::string& name) const {
    const std::filesystem::path dir = path_ / name;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    return dir;
  }

 private:
  std::filesystem::path path_;
};

app::SessionOptions Options(const std::filesystem::path& profileDir) {
  app::SessionOptions options;
  options.storePath = (profileDir / "profile.db").string();
  options.assetsDir = HC_ASSETS_DIR;
  options.collectLog = false;
  return options;
}

// A first start on a phone: no profile yet. Opening the store, reading the settings, loading the
// main scene, its start hooks and the first frame are timed; making the empty folder and tearing
// the session down are not.
void BM_Startup(benchmark::State& state) {
  const ScratchFolder scratch;
  bench::FrameRecorder starts(1 << 14);
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path profile = scratch.Fresh("startup");
    std::unique_ptr<app::GameSession> session;
    std::string error;
    bool ok = false;
    state.ResumeTiming();
    starts.Measure([&] {
      session = std::make_unique<app::GameSession>(Options(profile));
      ok = session->Start(error) && session->Launch(error);
      if (ok) {
        session->RunFrame();
      }
    });
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError(error.c_str());
      return;
    }
    session.reset();
    state.ResumeTiming();
  }
  starts.Report(state);
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// The main screen idling: counters, the upgrade buttons' checks, the stamina clock.
void BM_MainScreenFrame(benchmark::State& state) {
  const ScratchFolder scratch;
  app::GameSession session(Options(scratch.Fresh("main-screen")));
  std::string error;
  if (!session.Start(error) || !session.Launch(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) {
    session.RunFrame();  // past the cost files and the first counter refresh
  }
  bench::FrameRecorder frames(1 << 22);
  for (auto _ : state) {
    frames.Measure([&] { session.RunFrame(); });
  }
  frames.Report(state);
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
