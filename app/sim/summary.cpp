/*
 * Turns the rows of a run into percentile figures and writes them out as a table for plots and a
 * text for people. Summarize goes over the day rows once, sorting each value into a column for its
 * day and adding to the totals of its player, then hands each column to Percentiles. The milestone
 * figures come from the player rows instead. WriteSummary computes no statistics; it only formats
 * a finished Summary.
 */
#include "app/sim/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace sim {

namespace {

// No play time gives 0 instead of a division by zero, so such a player still counts as a zero in
// the percentiles. 3 ads in 1800 seconds give 6.
double AdsPerHour(double ads, double seconds) {
  return seconds > 0 ? ads * 3600 / seconds : 0;
}

// The order must match Summary::kMetrics: values and headings are paired by position alone.
std::array<double, Summary::kMetricCount> Metrics(const DayRow& r) {
  return {r.coins,
          r.cash,
          r.tokens,
          static_cast<double>(r.line),
          static_cast<double>(r.hooks),
          static_cast<double>(r.dives),
          static_cast<double>(r.videos),
          AdsPerHour(r.videos + r.interstitials, r.playSeconds)};
}

// Whole numbers print without decimals, others with two: 12 gives "12" and 2.5 gives "2.50".
std::string Figure(double v) {
  char buffer[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
  }
  return buffer;
}

std::string BandsText(const Bands& b) {
  return Figure(b.p10) + " / " + Figure(b.p50) + " / " + Figure(b.p90);
}

}  // namespace

Bands Percentiles(std::vector<double> values) {
  if (values.empty()) {
    return {};
  }
  std::sort(values.begin(), values.end());
  auto rank = [&values](double p) {
    const auto n = static_cast<double>(values.size());
    // Ranks count from 1 and indexes from 0, hence the minus one. With 4 values, p10 is ceil(0.4)
    // - 1 = 0, p50 is 1 and p90 is ceil(3.6) - 1 = 3.
    const auto index = static_cast<size_t>(std::max(0.0, std::ceil(p / 100 * n) - 1));
    return values[std::min(index, values.size() - 1)];
  };
  return {rank(10), rank(50), rank(90)};
}

Summary Summarize(const std::vector<DayRow>& days, const std::vector<PlayerRow>& players) {
  Summary s;
  // The map keeps its keys sorted, so perDay comes out in ascending day order whatever the order
  // of the rows.
  std::map<int, std::array<std::vector<double>, Summary::kMetricCount>> byDay;
  struct Totals {
    double ads = 0;
    double videos = 0;
    double seconds = 0;
  };
  std::map<int64_t, Totals> byPlayer;
  for (const DayRow& r : days) {
    const auto metrics = Metrics(r);
    auto& columns = byDay[r.day];
    for (int m = 0; m < Summary::kMetricCount; ++m) {
      columns[m].push_back(metrics[m]);
    }
    Totals& t = byPlayer[r.player];
    t.ads += r.videos + r.interstitials;
    t.videos += r.videos;
    t.seconds += r.playSeconds;
    s.playHours += r.playSeconds / 3600;
    s.dives += r.dives;
    // The highest day number seen, not a count of distinct days.
    s.days = std::max(s.days, r.day);
  }
  for (auto& [day, columns] : byDay) {
    Summary::Day d;
    d.day = day;
    // Every row adds one value to each column, so the first one's size is the number of rows for
    // the day. Read it before the loop below moves the columns away.
    d.players = static_cast<int>(columns[0].size());
    for (int m = 0; m < Summary::kMetricCount; ++m) {
      d.bands[m] = Percentiles(std::move(columns[m]));
    }
    s.perDay.push_back(d);
  }
  std::vector<double> ads;
  std::vector<double> videos;
  // Rates come from whole-run totals, so long days weigh more: 6 ads in 1 hour and 6 in 3 hours
  // give 3 an hour, not the 4 that averaging the two days would.
  for (const auto& [player, t] : byPlayer) {
    ads.push_back(AdsPerHour(t.ads, t.seconds));
    videos.push_back(AdsPerHour(t.videos, t.seconds));
  }
  s.adsPerHour = Percentiles(ads);
  s.videosPerHour = Percentiles(videos);

  s.players = static_cast<int>(players.size());
  for (int m = 0; m < kMarkCount; ++m) {
    std::vector<double> dives;
    std::vector<double> daysTo;
    for (const PlayerRow& p : players) {
      // Players who never reached the mark are left out, so the bands describe only those counted
      // in `reached`.
      if (p.marks[m]) {
        dives.push_back(p.marks[m]->dives);
        daysTo.push_back(p.marks[m]->day);
      }
    }
    s.marks[m].reached = static_cast<int>(dives.size());
    s.marks[m].dives = Percentiles(dives);
    s.marks[m].days = Percentiles(daysTo);
  }
  return s;
}

// The folder must already exist, since opening a stream does not create it. Files of the same
// names are overwritten.
bool WriteSummary(const std::string& dir, const Summary& s, std::string& error) {
  const std::filesystem::path folder(dir);
  std::ofstream csv(folder / "summary_days.csv");
  std::ofstream text(folder / "summary.txt");
  if (!csv || !text) {
    error = "cannot write the summary in " + dir;
    return false;
  }
  csv << "day,players";
  for (const char* metric : Summary::kMetrics) {
    csv << ',' << metric << "_p10," << metric << "_p50," << metric << "_p90";
  }
  csv << '\n';
  for (const Summary::Day& d : s.perDay) {
    csv << d.day << ',' << d.players;
    for (const Bands& b : d.bands) {
      csv << ',' << b.p10 << ',' << b.p50 << ',' << b.p90;
    }
    csv << '\n';
  }

  // Hours are rounded to hundredths before Figure sees them, so 12.001 prints as "12" and not
  // "12.00".
  text << "players " << s.players << ", days " << s.days << ", dives " << s.dives << ", hours of play "
       << Figure(std::round(s.playHours * 100) / 100) << "\n\n";
  text << "percentiles 10th / 50th / 90th\n\n";
  text << "until the mark          reached   dives (p10/p50/p90)        days (p10/p50/p90)\n";
  for (int m = 0; m < kMarkCount; ++m) {
    const Summary::MarkFigures& f = s.marks[m];
    char line[256];
    // The column widths line up with the heading written above. The temporary strings live until
    // the call ends, so their c_str() pointers stay valid.
    std::snprintf(line, sizeof line, "%-22s %5d/%-5d %-26s %s\n", kMarkNames[m], f.reached, s.players,
                  BandsText(f.dives).c_str(), BandsText(f.days).c_str());
    text << line;
  }
  text << "\nads per hour of play (videos and interstitials): " << BandsText(s.adsPerHour) << '\n';
  text << "rewarded videos per hour of play: " << BandsText(s.videosPerHour) << "\n\n";
  text << "day";
  for (const char* metric : Summary::kMetrics) {
    text << "  " << metric;
  }
  text << '\n';
  for (const Summary::Day& d : s.perDay) {
    text << d.day;
    for (const Bands& b : d.bands) {
      text << "  " << BandsText(b);
    }
    text << '\n';
  }
  return true;
}

}  // namespace sim
