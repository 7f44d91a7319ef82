// Latency of the profile store as the frame loop sees it: a write that reaches the disk, a write of
// the value a key already holds, and reads. Writes are timed one by one so the tail shows up, and
// the write-ahead log's size is reported at the end of the run (log_kib) and at its largest
// (log_max_kib, sampled every 64 writes). BM_MachineNoise times a stretch of plain arithmetic as
// long as a write, the same way: its tail is what the machine's scheduling adds to every figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

// A store in a fresh folder, filled with a profile-sized set of keys like the game's.
class BenchStore {
 public:
  BenchStore() : folder_(std::filesystem::temp_directory_path() / ("hc_bench_store_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(folder_);
    log_.AddSink([](platform::LogOrigin, platform::LogLevel, std::string_view line) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    store_ = platform::OpenSqliteStore((folder_ / "profile.db").string(), log_);
    const char* ints[] = {"startTimes",       "stage",          "tili",
                          "isWaitingAddTili", "time",           "lixian",
                          "fishlv",           "linedistance",   "hooknumber",
                          "berate",           "diyicidadian",   "pzTimes",
                          "ggl_ticket",       "ggl_times",      "isGGLLock",
                          "isShowGGLbtn",     "hasGGLtutorial", "pltimes",
                          "isping",           "shici",          "EveryDayPingzicishu",
                          "RecordDay",        "haixingTimes",   "toShowTicketTimes",
                          "haveTicket",       "shiB",           "fishfirst",
                          "gaican",           "tutorial",       "doShowFirstGetMoneyTutorial",
                          "isFirstGiveShown"};
    for (const char* key : ints) {
      store_->SetInt(key, 1);
    }
    store_->SetFloat("jinbi", 1250.0f);
    store_->SetFloat("xianjin", 12.34f);
    store_->SetFloat("daibi", 300.0f);
    store_->SetText("waitedAddTiliTimespan", "12/23/2025 4:15:00 PM");
    store_->SetText("abcanshu", "b");
    store_->Flush();
  }
  ~BenchStore() {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  platform::KeyValueStore& Store() { return *store_; }
  // Size of the write-ahead log now, in KiB: shows whether checkpoints keep up.
  [[nodiscard]] double LogKib() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(folder_ / "profile.db-wal", ec);
    return ec ? 0.0 : static_cast<double>(size) / 1024.0;
  }

 private:
  std::filesystem::path folder_;
  platform::Log log_;
  std::unique_ptr<platform::KeyValueStore> store_;
};

// Sets median, p99 and p99.9 (in microseconds) from per-call timings.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) {
    return;
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) {
    const auto index = static_cast<size_t>(fraction * static_cast<double>(micros.size() - 1));
    return micros[index];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  // Share of calls over a millisecond, in per mille: the p99.9 target allows 1.
  const auto over = static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
  state.counters["over_1ms_permille"] = 1000.0 * over / static_cast<double>(micros.size());
}

// The log's size, sampled every 64 writes: its largest is what the bound is about.
class LogSampler {
 public:
  explicit LogSampler(const BenchStore& bench) : bench_(bench) {}
  void AfterWrite() {
    if (++writes_ % 64 == 0) {
      largest_ = std::max(largest_, bench_.LogKib());
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["log_kib"] = bench_.LogKib();
    state.counters["log_max_kib"] = std::max(largest_, bench_.LogKib());
  }

 private:
  const BenchStore& bench_;
  uint64_t writes_ = 0;
  double largest_ = 0;
};

// One write of a changed float per iteration. state.range(0) is a pause in microseconds between
// writes (outside the timing): 0 is back-to-back writing, the worst case for the checkpoints; a
// pause is closer to the game, which writes on events between frames.
void BM_WriteChangedFloat(benchmark::State& state) {
  BenchStore bench;
  platform::KeyValueStore& store = bench.Store();
  const auto pause = std::chrono::microseconds(state.range(0));
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  LogSampler log(bench);
  float coins = 0.0f;
  for (auto _ : state) {
    coins += 1.0f;  // a distinct value every time, so every call reaches the disk
    const auto start = std::chrono::steady_clock::now();
    store.SetFloat("jinbi", coins);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    log.AfterWrite();
    if (pause.count() > 0) {
      std::this_thread::sleep_for(pause);
    }
  }
  ReportPercentiles(state, micros);
  log.Report(state);
}
BENCHMARK(BM_WriteChangedFloat)->Arg(0)->Iterations(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteChangedFloat)->Arg(50)->Iterations(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteChangedFloat)->Arg(200)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteChangedFloat)->Arg(2000)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_WriteScopeOfThree(benchmark::State& state) {
  BenchStore bench;
  platform::KeyValueStore& store = bench.Store();
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  LogSampler log(bench);
  int32_t level = 0;
  for (auto _ : state) {
    ++level;
    const auto start = std::chrono::steady_clock::now();
    {
      platform::StoreWriteScope scope(store);  // a purchase: coins, level and counter together
      store.SetFloat("jinbi", static_cast<float>(level));
      store.SetInt("linedistance", level);
      store.SetInt("stage", level);
    }
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    log.AfterWrite();
  }
  ReportPercentiles(state, micros);
  log.Report(state);
}
BENCHMARK(BM_WriteScopeOfThree)->Iterations(30000)->Unit(benchmark::kMicrosecond);

// No disk at all: about 15 us of arithmetic, timed like a write. On a quiet machine its tail is
// flat; whatever tail it has is the scheduler's, and the writes' figures carry it too.
void BM_MachineNoise(benchmark::State& state) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  double sink = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4000; ++i) {
      sink += static_cast<double>(i) * 0.5;
      benchmark::DoNotOptimize(sink);
    }
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_MachineNoise)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_WriteUnchangedInt(benchmark::State& state) {
  BenchStore bench;
  platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    store.SetInt("fishlv", 1);  // what the frame loop does every frame
  }
}
BENCHMARK(BM_WriteUnchangedInt);

void BM_ReadInt(benchmark::State& state) {
  BenchStore bench;
  const platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt("linedistance", 30));
  }
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloat(benchmark::State& state) {
  BenchStore bench;
  const platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetFloat("xianjin", 0.0f));
  }
}
BENCHMARK(BM_ReadFloat);

// The reads of one frame of the game and the simulator: the same literal keys, over and over.
void BM_ReadFrameKeys(benchmark::State& state) {
  BenchStore bench;
  const platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    int sum = store.GetInt("stage", 0) + store.GetInt("tili", 50) + store.GetInt("linedistance", 30) +
              store.GetInt("hooknumber", 3) + store.GetInt("fishlv", 0) + store.GetInt("isWaitingAddTili", 0) +
              store.GetInt("ggl_times", 0) + store.GetInt("ggl_ticket", 30) + store.GetInt("shiB", 0) +
              store.GetInt("neverWritten", 7);
    const float money = store.GetFloat("jinbi", 0) + store.GetFloat("xianjin", 0) + store.GetFloat("daibi", 0);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(money);
  }
}
BENCHMARK(BM_ReadFrameKeys);

void BM_ReadAbsentKey(benchmark::State& state) {
  BenchStore bench;
  const platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt("neverWritten", 7));
  }
}
BENCHMARK(BM_ReadAbsentKey);

void BM_ReadShortText(benchmark::State& state) {
  BenchStore bench;
  const platform::KeyValueStore& store = bench.Store();
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetText("abcanshu", ""));
  }
}
BENCHMARK(BM_ReadShortText);

}  // namespace

BENCHMARK_MAIN();
