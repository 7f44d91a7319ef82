/*
 * Checks how the ads setting is parsed from text and how frame times are summed up as percentiles,
 * with small inputs whose results can be worked out by hand.
 */
#include "app/window/window_options.h"

#include <gtest/gtest.h>

#include "app/window/frame_stats.h"

namespace {

TEST(AdsSetting, AcceptsAlwaysNeverOrARate) {
  struct Case {
    const char* text;
    bool valid;
    float rate;
  };
  const Case cases[] = {
      {"always", true, 1}, {"never", true, 0}, {"0.25", true, 0.25F}, {"1", true, 1},
      {"0", true, 0},      {"1.5", false, 0},  {"-0.1", false, 0},    {"half", false, 0},
      {"", false, 0},      {"0.5x", false, 0}, {"nan", false, 0},
  };
  for (const Case& c : cases) {
    const auto s = app::ParseAdsSetting(c.text);
    ASSERT_EQ(s.has_value(), c.valid) << c.text;
    // A refused text has no setting to read, so its rate in the table is only a filler.
    if (c.valid) {
      EXPECT_FLOAT_EQ(s->fillRate, c.rate) << c.text;
      EXPECT_TRUE(s->given);
    }
  }
}

TEST(FrameStats, MedianAndTailByNearestRank) {
  app::FrameStats stats;
  EXPECT_EQ(stats.Percentile(99), 0);
  // 1..100 ms in a scrambled order: the median is the 50th value, p99 the 99th.
  for (int i = 0; i < 100; ++i) {
    // 37 and 100 share no factor, so the values 1, 38, 75, 12 and so on hit each number once.
    stats.Add(static_cast<double>((i * 37) % 100 + 1));
  }
  EXPECT_EQ(stats.Median(), 50);
  EXPECT_EQ(stats.Percentile(99), 99);
  EXPECT_EQ(stats.Percentile(100), 100);
  EXPECT_EQ(stats.Max(), 100);
  // One slow frame among few shows in p99.
  app::FrameStats few;
  for (double ms : {2.0, 2.0, 2.0, 30.0}) {
    few.Add(ms);
  }
  // 99% of 4 samples is 3.96, which rounds up to the 4th value in order, 30.
  EXPECT_EQ(few.Percentile(99), 30);
}

}  // namespace
