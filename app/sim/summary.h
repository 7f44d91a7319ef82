#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/sim/records.h"

namespace sim {

// The 10th, 50th and 90th percentiles of a set of values.
struct Bands {
  double p10 = 0;
  double p50 = 0;
  double p90 = 0;
};

// Nearest-rank percentiles (the smallest value with at least p% of the values at or below it); all
// zero for no values.
Bands Percentiles(std::vector<double> values);

// The figures of one run, from its rows.
struct Summary {
  static constexpr int kMetricCount = 8;
  static constexpr std::array<const char*, kMetricCount> kMetrics = {"coins", "cash",  "tokens", "line",
                                                                     "hooks", "dives", "videos", "ads_per_hour"};
  struct Day {
    int day = 0;
    int players = 0;
    std::array<Bands, kMetricCount> bands;
  };
  struct MarkFigures {
    int reached = 0;
    Bands dives;
    Bands days;
  };

  int players = 0;
  int days = 0;
  std::vector<Day> perDay;
  std::array<MarkFigures, kMarkCount> marks;
  // Over every player's whole run: ads (videos and interstitials) per hour of play.
  Bands adsPerHour;
  Bands videosPerHour;
  double playHours = 0;
  long long dives = 0;
};

Summary Summarize(const std::vector<DayRow>& days, const std::vector<PlayerRow>& players);

// summary.txt (for people) and summary_days.csv (for the plots) in `dir`.
bool WriteSummary(const std::string& dir, const Summary& summary, std::string& error);

}  // namespace sim
