#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/common/alloc_counter.h"

namespace bench {

// The frames one benchmark measured, each with its time and whether it allocated. Every frame
// benchmark reports them the same way, as user counters in nanoseconds (see Report), because the
// Time column also holds the pauses between frames.
class FrameRecorder {
 public:
  explicit FrameRecorder(size_t expectedFrames) { frames_.reserve(expectedFrames); }

  // Times one frame: Measure([&] { session.Frame(); }).
  template <class F>
  void Measure(F&& frame) {
    const size_t allocationsBefore = AllocationCount();
    const auto begin = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    const bool allocated = AllocationCount() != allocationsBefore;
    frames_.push_back({std::chrono::duration_cast<std::chrono::nanoseconds>(end - begin).count(), allocated});
  }

  [[nodiscard]] size_t size() const { return frames_.size(); }

  // median_ns, p99_ns, p999_ns and max_ns of the frame times, alloc_frames_pct (the share of frames
  // that allocated at all, in percent) and frames (how many were measured).
  void Report(benchmark::State& state) const;

 private:
  struct Frame {
    int64_t ns;
    bool allocated;
  };
  std::vector<Frame> frames_;
};

}  // namespace bench
