/*
 * Checks ManualClock against a simple model that counts whole milliseconds plus a leftover
 * fraction. The table test feeds both the same steps in the same order and compares them after
 * each one, so a drift shows at the step that caused it. The second test needs no model: it
 * compares with fixed times, after a long run of frames and after Set.
 */
#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The manual clock as plain milliseconds: the moment it must show after any steps, however it
// keeps them.
struct MillisClock {
  int64_t millis = 0;
  double fraction = 0;

  void Advance(double seconds) {
    const double total = seconds * 1000.0 + fraction;
    const double whole = std::floor(total);
    constexpr double kEnd = 9.0e18;
    const double target = static_cast<double>(millis) + whole;
    // Tested before the cast below, since converting an out-of-range double to int64_t is
    // undefined. A NaN also lands here and, as NaN < 0 is false, goes to the positive end.
    if (!std::isfinite(target) || std::fabs(target) > kEnd) {
      millis = target < 0 ? static_cast<int64_t>(-kEnd) : static_cast<int64_t>(kEnd);
      fraction = 0;
      return;
    }
    // Because of floor this stays in [0, 1) for backward steps too: -10.5 ms from zero gives whole
    // -11 and fraction 0.5.
    fraction = total - whole;
    // Added as integers: near 8e18 doubles lie 1024 apart, so a 16 ms frame would vanish in
    // target.
    millis += static_cast<int64_t>(whole);
  }
  [[nodiscard]] platform::LocalTime Now() const {
    // Division truncates toward zero, so negative times borrow a second: -1500 gives rest -500 and
    // shows as {-2, 500}.
    const int64_t rest = millis % 1000;
    return {millis / 1000 - (rest < 0 ? 1 : 0), static_cast<int>((rest + 1000) % 1000)};
  }
};

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case starts a clock and steps it; after every step it must show what the millisecond
// clock shows.
struct StepCase {
  const char* name;
  platform::LocalTime start;
  std::vector<double> steps;
  int frames;  // frame steps after `steps`
};

TEST(ManualClock, ShowsTheMillisecondClockAfterEveryStep) {
  const std::vector<StepCase> cases = {
      {"frames over many seconds", {1'798'000'000, 990}, {}, 3'700},
      {"before 1970, across zero", {-2, 500}, {}, 200},
      {"a jump keeps the frames' remainder", {100, 0}, {kFrame, 30.0, 0.0005, kFrame, 3'600.25}, 120},
      {"a step back", {10, 5}, {kFrame, -0.0105, -3.0}, 90},
      {"a step of exactly a second and just under", {0, 999}, {1.0, 0.9999999, 0.999}, 10},
      {"past the end stops there", {9'000'000'000'000'000 - 1, 0}, {kFrame, 1e9, kFrame}, 5},
      {"before the start of time stops there", {-9'000'000'000'000'000 + 1, 0}, {-1e9, kFrame}, 5},
      {"near the end a frame still moves", {8'000'000'000'000'000, 999}, {}, 70},
      {"no number", {50, 250}, {kNaN, kFrame, kInf, kFrame, -kInf}, 5},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ManualClock clock(c.start);
    MillisClock expected{c.start.seconds * 1000 + c.start.millis};
    std::vector<double> steps = c.steps;
    steps.insert(steps.end(), c.frames, kFrame);
    for (size_t i = 0; i < steps.size(); ++i) {
      clock.AdvanceSeconds(steps[i]);
      expected.Advance(steps[i]);
      // ASSERT ends the whole test at the first mismatch, as later steps would inherit the error.
      ASSERT_EQ(clock.Now().seconds, expected.Now().seconds) << "step " << i;
      ASSERT_EQ(clock.Now().millis, expected.Now().millis) << "step " << i;
    }
  }
}

TEST(ManualClock, SixtyFramesMakeOneSecondAndSetDropsTheRemainder) {
  platform::ManualClock clock({1'000, 0});
  // 1500 frames make 25 s; cutting each to 16 ms would give only 24 s.
  for (int i = 0; i < 60 * 25; ++i) {
    clock.AdvanceSeconds(kFrame);
  }
  EXPECT_EQ(clock.Now().seconds, 1'025);
  EXPECT_EQ(clock.Now().millis, 0);

  clock.AdvanceSeconds(0.0004);
  clock.Set({-1, 999});
  clock.AdvanceSeconds(0.0008);  // with the old 0.4 ms kept this would reach the next millisecond
  EXPECT_EQ(clock.Now().seconds, -1);
  EXPECT_EQ(clock.Now().millis, 999);
  // 0.8 ms left plus 1 ms is 1.8 ms, so one whole millisecond carries {-1, 999} to zero.
  clock.AdvanceSeconds(0.001);
  EXPECT_EQ(clock.Now().seconds, 0);
  EXPECT_EQ(clock.Now().millis, 0);
}

}  // namespace
