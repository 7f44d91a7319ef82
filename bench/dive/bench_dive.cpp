// Every frame of a dive a player sees, on the real main scene with the deepest line the shop sells
// (510 m, 51 hooks: 255 fish and 102 bubbles):
//   BM_AscentFrameWorstCase  the steady ascent with every hook taken, 51 catches hanging on it;
//   BM_AscentFrameEmptySea   the same frame with nothing in the sea and nothing on the hook;
//   BM_TriggerPassWorstCase  the trigger pass of the worst case alone (Time column);
//   BM_TriggerPassFullSea    the trigger pass of a sea as the dive start filled it, the hook at the
//                            bottom with what it touched there on it (Time column);
//   BM_RealAscent            a whole ascent from its first frame to the surface, the finger
//                            sweeping for fish, every frame of it;
//   BM_CatchFrame            the frame in which the hook takes a fish;
//   BM_SurfaceFrame          the frame that reaches the surface and starts the settlement of 51
//                            catches (and BM_SurfaceFrameFirstDive, a session's first).
// Each reports its frame times as user counters (median_ns, p99_ns, p999_ns, max_ns) and the share
// of frames that allocate (alloc_frames_pct); the Time column also holds the pauses between frames.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/frame_stats.h"
#include "bench/dive/dive_session.h"

namespace {

using bench::DiveSession;
using bench::FrameRecorder;
using bench::Sea;

void SeaCounters(benchmark::State& state, const DiveSession& session) {
  state.counters["fish"] = static_cast<double>(session.fishCount());
  state.counters["bubbles"] = static_cast<double>(session.bubbleCount());
  state.counters["caught"] = session.caught();
}

void SteadyAscent(benchmark::State& state, Sea sea) {
  DiveSession session(sea);
  session.Settle();
  FrameRecorder frames(1 << 20);
  for (auto _ : state) {
    frames.Measure([&] { session.Frame(); });
    state.PauseTiming();
    session.KeepDiving();
    state.ResumeTiming();
  }
  frames.Report(state);
  SeaCounters(state, session);
}

void BM_AscentFrameWorstCase(benchmark::State& state) {
  SteadyAscent(state, Sea::FullHook);
}
void BM_AscentFrameEmptySea(benchmark::State& state) {
  SteadyAscent(state, Sea::Empty);
}

// The worst case's trigger pass on its own, the largest share of its frame: one hook against 255
// fish, 51 of them hanging on it.
void BM_TriggerPassWorstCase(benchmark::State& state) {
  DiveSession session(Sea::FullHook);
  session.Settle();
  for (auto _ : state) {
    session.TriggerPass();
  }
}

// A hook among 255 fish, of which it can reach one or two rows: the pass costs the fish near it and
// what hangs on it, not the sea.
void BM_TriggerPassFullSea(benchmark::State& state) {
  DiveSession session(Sea::AsFilled);
  session.TriggerPass();  // whatever the hook touches where the ascent starts is caught once
  for (auto _ : state) {
    session.TriggerPass();
  }
  SeaCounters(state, session);
}

// One iteration is one whole ascent: from the frame after the view reaches the line's depth to the
// frame that brings it back to the surface, that frame included. The player steers with the finger
// all the way; BM_RealAscentHandsOff is the same ascent with the hook left where it is, to tell the
// pointer's share of a frame (the raycast of every move) from the dive's.
void RealAscent(benchmark::State& state, bool steer) {
  FrameRecorder frames(1 << 16);
  int caught = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<DiveSession>(Sea::AsFilled);
    state.ResumeTiming();
    while (session->ascending()) {
      if (steer) {
        state.PauseTiming();
        session->SweepFinger();
        state.ResumeTiming();
      }
      frames.Measure([&] { session->Frame(); });
    }
    state.PauseTiming();
    caught += session->caught();
    session.reset();
    state.ResumeTiming();
  }
  frames.Report(state);
  state.counters["caught_per_ascent"] = benchmark::Counter(caught, benchmark::Counter::kAvgIterations);
}

void BM_RealAscent(benchmark::State& state) {
  RealAscent(state, true);
}
void BM_RealAscentHandsOff(benchmark::State& state) {
  RealAscent(state, false);
}

// The hook takes one fish a frame until all 51 hooks are full, then a new dive starts.
void BM_CatchFrame(benchmark::State& state) {
  FrameRecorder frames(1 << 16);
  auto session = std::make_unique<DiveSession>(Sea::AsFilled);
  for (auto _ : state) {
    state.PauseTiming();
    while (!session->PutFishOnHook()) {
      session = std::make_unique<DiveSession>(Sea::AsFilled);
    }
    state.ResumeTiming();
    const int before = session->caught();
    frames.Measure([&] { session->Frame(); });
    // A fish of the sea may swim into the hook in the same frame: at least the one put there.
    if (session->caught() <= before) {
      state.SkipWithError("the fish put on the hook was not caught");
      return;
    }
  }
  frames.Report(state);
}

// The frame that reaches the surface with 51 catches: 51 coin pop-ups, 102 tweens, 51 routines. Every
// dive but a session's first finds the pop-up's template read already; the first reads it in this
// frame (BM_SurfaceFrameFirstDive).
void SurfaceFrame(benchmark::State& state, bool firstDive) {
  FrameRecorder frames(1 << 12);
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<DiveSession>(Sea::FullHook);
    session->Settle();
    if (!firstDive) {
      session->LoadSettlementTemplates();
    }
    session->RiseToSurface();
    state.ResumeTiming();
    frames.Measure([&] { session->Frame(); });
    state.PauseTiming();
    if (session->ascending()) {
      state.SkipWithError("the frame did not reach the surface");
      return;
    }
    session.reset();
    state.ResumeTiming();
  }
  frames.Report(state);
}

void BM_SurfaceFrame(benchmark::State& state) {
  SurfaceFrame(state, false);
}
void BM_SurfaceFrameFirstDive(benchmark::State& state) {
  SurfaceFrame(state, true);
}

BENCHMARK(BM_AscentFrameWorstCase)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_AscentFrameEmptySea)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_TriggerPassWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPassFullSea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealAscent)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RealAscentHandsOff)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(510);
BENCHMARK(BM_SurfaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK(BM_SurfaceFrameFirstDive)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
