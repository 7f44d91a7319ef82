/*
 * Checks the figures drawn from a simulation run and the CSV files that carry its rows.
 * Percentiles is tested alone first, then Summarize on day and player rows small enough to count
 * by hand. The last test writes one row of each kind, reads both back and compares exact values,
 * then appends a broken line to see it refused.
 */
#include "app/sim/summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/records.h"

namespace sim {
namespace {

TEST(Percentiles, NearestRank) {
  // The rank is the share times the count, rounded up, in sorted order: of ten values p10 is the
  // 1st, p50 the 5th and p90 the 9th. Of three, 0.3, 1.5 and 2.7 round up to the 1st, 2nd and 3rd.
  // No values give 0.
  const Bands ten = Percentiles({10, 1, 9, 2, 8, 3, 7, 4, 6, 5});
  EXPECT_EQ(ten.p10, 1);
  EXPECT_EQ(ten.p50, 5);
  EXPECT_EQ(ten.p90, 9);
  const Bands three = Percentiles({30, 10, 20});
  EXPECT_EQ(three.p10, 10);
  EXPECT_EQ(three.p50, 20);
  EXPECT_EQ(three.p90, 30);
  const Bands one = Percentiles({4});
  EXPECT_EQ(one.p10, 4);
  EXPECT_EQ(one.p90, 4);
  EXPECT_EQ(Percentiles({}).p50, 0);
}

// Three players over two days, counted by hand.
TEST(Summarize, MatchesAHandCountOnATinyRun) {
  auto day = [](int64_t player, int d, double coins, int line, int dives, int videos, int interstitials,
                double seconds) {
    DayRow r;
    r.player = player;
    r.day = d;
    r.coins = coins;
    r.line = line;
    r.dives = dives;
    r.videos = videos;
    r.interstitials = interstitials;
    r.playSeconds = seconds;
    return r;
  };
  const std::vector<DayRow> days = {
      day(0, 1, 100, 30, 10, 2, 0, 1800), day(0, 2, 400, 40, 10, 2, 2, 1800),  // 6 ads in 1 h
      day(1, 1, 300, 40, 20, 6, 0, 3600), day(1, 2, 900, 60, 20, 6, 0, 3600),  // 12 ads in 2 h
      day(2, 1, 200, 30, 5, 0, 0, 900),   day(2, 2, 250, 30, 5, 0, 0, 900),    // none in 0.5 h
  };
  std::vector<PlayerRow> players(3);
  players[0].player = 0;
  players[0].marks[static_cast<int>(Mark::FirstUpgrade)] = MarkReached{12, 2};
  players[1].player = 1;
  players[1].marks[static_cast<int>(Mark::FirstUpgrade)] = MarkReached{4, 1};
  // Player 2 keeps an empty mark, which must count as not reached and not as reached after 0
  // dives.
  players[2].player = 2;

  const Summary s = Summarize(days, players);
  EXPECT_EQ(s.players, 3);
  EXPECT_EQ(s.days, 2);
  EXPECT_EQ(s.dives, 70);
  // The play seconds add up to 3600 + 7200 + 1800 = 12600, which is 3.5 hours.
  EXPECT_DOUBLE_EQ(s.playHours, 3.5);
  ASSERT_EQ(s.perDay.size(), 2U);
  // Day 2's coins: 250, 400, 900.
  EXPECT_EQ(s.perDay[1].bands[0].p10, 250);
  EXPECT_EQ(s.perDay[1].bands[0].p50, 400);
  EXPECT_EQ(s.perDay[1].bands[0].p90, 900);
  // Ads per hour over the run: 0, 6, 6.
  EXPECT_EQ(s.adsPerHour.p10, 0);
  EXPECT_EQ(s.adsPerHour.p50, 6);
  EXPECT_EQ(s.adsPerHour.p90, 6);
  // Videos per hour: 0, 4, 6.
  EXPECT_EQ(s.videosPerHour.p50, 4);
  const Summary::MarkFigures& first = s.marks[static_cast<int>(Mark::FirstUpgrade)];
  EXPECT_EQ(first.reached, 2);
  // The bands cover only the two players who got there, after 4 and 12 dives. A zero for player 2
  // would pull p10 down to 0.
  EXPECT_EQ(first.dives.p10, 4);
  EXPECT_EQ(first.dives.p90, 12);
  EXPECT_EQ(s.marks[static_cast<int>(Mark::Cash19_5)].reached, 0);
}

// The CSV is compared byte for byte across runs, so every float must read back as it was written.
TEST(Records, RoundTripExactly) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hookcaster-sim-records-test";
  std::filesystem::create_directories(dir);
  DayRow row;
  row.player = 17;
  row.day = 3;
  row.coins = 12345678.0;
  // As a double this sum is slightly more than 0.3, so a writer that kept only a stream's default
  // six digits would lose the difference.
  row.cash = 0.1 + 0.2;
  row.tokens = 4.5e6;
  row.playSeconds = 1885.899999999198;
  row.videos = 4;
  PlayerRow player;
  player.player = 17;
  // Only the second mark is set, so the first has to survive the file as an empty one.
  player.marks[1] = MarkReached{300, 10};
  {
    // The inner scope closes both streams, which flushes the rows to disk before they are read.
    std::ofstream days(dir / "days.csv");
    WriteDayHeader(days);
    WriteDayRow(days, row);
    std::ofstream players(dir / "players.csv");
    WritePlayerHeader(players);
    WritePlayerRow(players, player);
  }
  std::vector<DayRow> days;
  std::vector<PlayerRow> players;
  std::string error;
  ASSERT_TRUE(ReadDayRows((dir / "days.csv").string(), days, error)) << error;
  ASSERT_TRUE(ReadPlayerRows((dir / "players.csv").string(), players, error)) << error;
  ASSERT_EQ(days.size(), 1U);
  // EXPECT_EQ is deliberate here: EXPECT_DOUBLE_EQ allows a few units in the last place and would
  // accept a plain 0.3.
  EXPECT_EQ(days[0].cash, 0.1 + 0.2);
  EXPECT_EQ(days[0].playSeconds, row.playSeconds);
  EXPECT_EQ(days[0].videos, 4);
  ASSERT_EQ(players.size(), 1U);
  EXPECT_FALSE(players[0].marks[0]);
  ASSERT_TRUE(players[0].marks[1]);
  EXPECT_EQ(players[0].marks[1]->dives, 300);

  // A damaged row is refused with its file and line.
  std::ofstream(dir / "days.csv", std::ios::app) << "17,4,abc\n";
  days.clear();
  EXPECT_FALSE(ReadDayRows((dir / "days.csv").string(), days, error));
  EXPECT_NE(error.find("days.csv:3"), std::string::npos) << error;
}

}  // namespace
}  // namespace sim
