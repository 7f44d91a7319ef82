#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One player at the end of one simulated day: the balances and levels as saved, and what the day
// held.
struct DayRow {
  int64_t player = 0;
  int day = 0;  // 1 for the first day
  double coins = 0;
  double cash = 0;
  double tokens = 0;
  int line = 0;
  int hooks = 0;
  int stamina = 0;
  int dives = 0;  // during the day
  int videos = 0;
  int interstitials = 0;
  int cards = 0;
  int bottles = 0;
  int cashClaims = 0;
  double playSeconds = 0;
};

// The marks where the game's bands and tables change, and when a player first reached each.
enum class Mark { FirstUpgrade, Line510, Cash19_5, Tokens4_5M };
inline constexpr int kMarkCount = 4;
inline constexpr std::array<const char*, kMarkCount> kMarkNames = {"first_upgrade", "line_510m", "cash_19.5",
                                                                   "tokens_4.5M"};

struct MarkReached {
  int dives = 0;  // dives begun by then
  int day = 0;
};

// One player over the whole run: when each mark was reached, if it was.
struct PlayerRow {
  int64_t player = 0;
  std::array<std::optional<MarkReached>, kMarkCount> marks;
};

// The CSV files a run writes, days.csv and players.csv: a header, then rows in player order.
void WriteDayHeader(std::ostream& out);
void WriteDayRow(std::ostream& out, const DayRow& row);
void WritePlayerHeader(std::ostream& out);
void WritePlayerRow(std::ostream& out, const PlayerRow& row);

// Reads the files back (for --summarize). False with `error` naming the file and line.
bool ReadDayRows(const std::string& path, std::vector<DayRow>& rows, std::string& error);
bool ReadPlayerRows(const std::string& path, std::vector<PlayerRow>& rows, std::string& error);

}  // namespace sim
