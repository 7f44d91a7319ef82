/*
 * Writes and reads back the two CSV files of a run, one row per player and day and one per player.
 * ReadLines does the shared work for both readers: it checks the header, splits each line with
 * SplitCommas and hands the cells to a callback that parses them. Column order is fixed by
 * position, so the header, the writer and the reader of a file must change together.
 */
#include "app/sim/records.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

namespace sim {

namespace {

constexpr const char* kDayHeader =
    "player,day,coins,cash,tokens,line,hooks,stamina,dives,videos,interstitials,cards,bottles,cash_claims,"
    "play_seconds";
// Must equal the number of names in kDayHeader, since ReadDayRows refuses rows of another length.
constexpr int kDayColumns = 15;

// Shortest text that reads back as the same double: the CSV is compared byte for byte.
std::string Exact(double v) {
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
  // `ec` needs no check.
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return std::string(buffer.data(), end);
}

// The cells are views into the line and stay valid only until the next line is read into it.
std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  // Runs one step past the end to close the last cell, so "7,," gives three cells, two of them
  // empty.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ',') {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return cells;
}

template <class T>
bool Parse(std::string_view cell, T& out) {
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
  // The whole cell must be used: "12x" fails for its rest, and an empty cell fails because it
  // holds no number.
  return ec == std::errc() && end == cell.data() + cell.size();
}

// Calls `row` for every data line after the header; stops at the first line it rejects.
template <class RowFn>
bool ReadLines(const std::string& path, std::string_view header, std::string& error, RowFn row) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  std::string line;
  // An exact match is required, so a file with other columns is refused before its numbers can
  // land in the wrong fields.
  if (!std::getline(in, line) || line != header) {
    error = path + ":1: not the header this program writes";
    return false;
  }
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) {
      continue;
    }
    if (!row(SplitCommas(line))) {
      error = path + ":" + std::to_string(number) + ": malformed row";
      return false;
    }
  }
  return true;
}

// Each mark adds two columns, so the header begins player,first_upgrade_dives,first_upgrade_day
// and has 1 + 2 * 4 = 9 names.
std::string PlayerHeader() {
  std::string header = "player";
  for (const char* name : kMarkNames) {
    header += std::string(",") + name + "_dives," + name + "_day";
  }
  return header;
}

}  // namespace

void WriteDayHeader(std::ostream& out) {
  out << kDayHeader << '\n';
}

void WriteDayRow(std::ostream& out, const DayRow& r) {
  out << r.player << ',' << r.day << ',' << Exact(r.coins) << ',' << Exact(r.cash) << ',' << Exact(r.tokens) << ','
      << r.line << ',' << r.hooks << ',' << r.stamina << ',' << r.dives << ',' << r.videos << ',' << r.interstitials
      << ',' << r.cards << ',' << r.bottles << ',' << r.cashClaims << ',' << Exact(r.playSeconds) << '\n';
}

void WritePlayerHeader(std::ostream& out) {
  out << PlayerHeader() << '\n';
}

void WritePlayerRow(std::ostream& out, const PlayerRow& r) {
  out << r.player;
  for (const auto& mark : r.marks) {
    if (mark) {
      out << ',' << mark->dives << ',' << mark->day;
    } else {
      // A mark not reached still fills its two cells, which keeps later marks in their columns.
      out << ",,";
    }
  }
  out << '\n';
}

bool ReadDayRows(const std::string& path, std::vector<DayRow>& rows, std::string& error) {
  // Rows are appended as they are read, so after a failure `rows` still holds those before the bad
  // line.
  return ReadLines(path, kDayHeader, error, [&rows](const std::vector<std::string_view>& c) {
    if (c.size() != kDayColumns) {
      return false;
    }
    DayRow r;
    const bool ok = Parse(c[0], r.player) && Parse(c[1], r.day) && Parse(c[2], r.coins) && Parse(c[3], r.cash) &&
                    Parse(c[4], r.tokens) && Parse(c[5], r.line) && Parse(c[6], r.hooks) && Parse(c[7], r.stamina) &&
                    Parse(c[8], r.dives) && Parse(c[9], r.videos) && Parse(c[10], r.interstitials) &&
                    Parse(c[11], r.cards) && Parse(c[12], r.bottles) && Parse(c[13], r.cashClaims) &&
                    Parse(c[14], r.playSeconds);
    if (ok) {
      rows.push_back(r);
    }
    return ok;
  });
}

bool ReadPlayerRows(const std::string& path, std::vector<PlayerRow>& rows, std::string& error) {
  return ReadLines(path, PlayerHeader(), error, [&rows](const std::vector<std::string_view>& c) {
    if (c.size() != 1 + 2 * kMarkCount) {
      return false;
    }
    PlayerRow r;
    if (!Parse(c[0], r.player)) {
      return false;
    }
    for (int m = 0; m < kMarkCount; ++m) {
      const std::string_view dives = c[1 + 2 * m];
      const std::string_view day = c[2 + 2 * m];
      // Both cells empty means the mark was not reached. If only one is empty, Parse fails on it
      // and the row is refused.
      if (dives.empty() && day.empty()) {
        continue;
      }
      MarkReached reached;
      if (!Parse(dives, reached.dives) || !Parse(day, reached.day)) {
        return false;
      }
      r.marks[m] = reached;
    }
    rows.push_back(r);
    return true;
  });
}

}  // namespace sim
