/*
 * Turns the recorded frames into the benchmark's user counters, sorting a copy of the times so
 * that the recorder itself stays unchanged.
 */
#include "bench/common/frame_stats.h"

#include <algorithm>

namespace bench {

namespace {

// The nearest-rank percentile of sorted times: the smallest time that `fraction` of the frames do
// not exceed.
double Percentile(const std::vector<int64_t>& sorted, double fraction) {
  // Without this, size() - 1 would wrap round below and the index would read past the vector.
  if (sorted.empty()) {
    return 0;
  }
  const auto rank = static_cast<size_t>(fraction * static_cast<double>(sorted.size()));
  // The clamp keeps a fraction of 1 on the last element.
  return static_cast<double>(sorted[std::min(sorted.size() - 1, rank)]);
}

}  // namespace

void FrameRecorder::Report(benchmark::State& state) const {
  std::vector<int64_t> times;
  times.reserve(frames_.size());
  size_t allocating = 0;
  for (const Frame& f : frames_) {
    times.push_back(f.ns);
    allocating += f.allocated ? 1 : 0;
  }
  // Percentile and the maximum from back() both need ascending order.
  std::sort(times.begin(), times.end());
  state.counters["median_ns"] = Percentile(times, 0.5);
  state.counters["p99_ns"] = Percentile(times, 0.99);
  state.counters["p999_ns"] = Percentile(times, 0.999);
  state.counters["max_ns"] = times.empty() ? 0.0 : static_cast<double>(times.back());
  // No frames gives 0 here instead of 0/0, which would be NaN.
  state.counters["alloc_frames_pct"] =
      frames_.empty() ? 0.0 : 100.0 * static_cast<double>(allocating) / static_cast<double>(frames_.size());
  state.counters["frames"] = static_cast<double>(frames_.size());
}

}  // namespace bench
