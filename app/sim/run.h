#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/policy.h"
#include "app/sim/records.h"

namespace sim {

struct RunOptions {
  int players = 1000;
  int days = 30;
  uint64_t seed = 7;
  int workers = 0;  // 0: one per core
  // This run plays the players whose index is `shard` modulo `shards`.
  int shard = 0;
  int shards = 1;
  std::string outDir;
  std::string assetsDir;
  std::string settingsPath;
  bool progress = true;
};

struct RunResult {
  int playersDone = 0;
  int playersAsked = 0;
  uint64_t dives = 0;
  double seconds = 0;
  bool interrupted = false;
};

// The player indices a run plays: those below `players` that fall in its shard.
std::vector<int64_t> ShardPlayers(int players, int shard, int shards);

// Plays the run's players over worker processes (the game keeps static instances, so every worker
// is a process of its own), shows progress, and writes days.csv and players.csv to the output folder
// in player order. Ctrl-C stops the workers; the players finished by then are written.
bool RunPlayers(const Policy& policy, const RunOptions& options, RunResult& result, std::string& error);

// The rows of one or more run folders (shards), put together in player order. A player found in two
// folders is an error.
bool GatherRows(const std::vector<std::string>& dirs, std::vector<DayRow>& days, std::vector<PlayerRow>& players,
                std::string& error);
// days.csv and players.csv in `dir`.
bool WriteRows(const std::string& dir, const std::vector<DayRow>& days, const std::vector<PlayerRow>& players,
               std::string& error);

}  // namespace sim
