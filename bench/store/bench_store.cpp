// Latency of the profile store as the frame loop sees it: a write that reaches the disk, a write of
// the value a key already holds, and reads. Writes are timed one by one so the tail shows up.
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
  double LogKib() const {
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
}

// One write of a changed float per iteration. state.range(0) is a pause in microseconds between
// writes (outside the timing): 0 is back-to-back writing, the worst case for the checkpoints; a
// pause is closer to the game, which writes on events between frames.
void BM_WriteChangedFloat(benchmark::State& state) {
  BenchStore bench;
  platform::KeyValueStore& store = bench.Store();
  const auto pause = std::chrono::microseconds(state.range(0));
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  float coins = 0.0f;
  for (auto _ : state) {
    coins += 1.0f;  // a distinct value every time, so every call reaches the disk
    const auto start = std::chrono::steady_clock::now();
    store.SetFloat("jinbi", coins);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (pause.count() > 0) {
      std::this_thread::sleep_for(pause);
    }
  }
  ReportPercentiles(state, micros);
  state.counters["log_kib"] = bench.LogKib();
}
BENCHMARK(BM_WriteChangedFloat)->Arg(0)->Iterations(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteChangedFloat)->Arg(200)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_WriteScopeOfThree(benchmark::State& state) {
  BenchStore bench;
  platform::KeyValueStore& store = bench.Store();
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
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
  }
  ReportPercentiles(state, micros);
  state.counters["log_kib"] = bench.LogKib();
}
BENCHMARK(BM_WriteScopeOfThree)->Iterations(30000)->Unit(benchmark::kMicrosecond);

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
