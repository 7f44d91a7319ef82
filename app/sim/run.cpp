#include "app/sim/run.h"

#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/sim/sim_player.h"

// Present only in a build that counts where it runs, for profile feedback (scripts/sim.sh).
extern "C" int __llvm_profile_write_file() __attribute__((weak));  // NOLINT(bugprone-reserved-identifier)

namespace sim {

namespace {

// After a fork each process has its own copy, so setting it in the parent stops no worker; that
// takes a signal to each of them.
std::atomic<bool> interruptRequested{false};

void OnInterrupt(int /*signal*/) {
  interruptRequested.store(true);
}

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Workers and the merge both build names here, so they agree: worker 3 with "days" gives
// .parts/w3.days.csv.
std::filesystem::path PartPath(const std::string& outDir, int worker, const char* what) {
  return std::filesystem::path(outDir) / ".parts" / ("w" + std::to_string(worker) + "." + what + ".csv");
}

// The next player to hand out, shared by the workers. Each takes one player at a time, so the run
// ends soon after its last player does, not when the worker with the slowest share does; the rows
// are put in player order afterwards, so who played whom changes nothing in them.
struct alignas(64) PlayerQueue {
  static_assert(std::atomic<size_t>::is_always_lock_free, "the queue lives in memory shared by processes");
  std::atomic<size_t> next{0};
};

// One worker: plays players from the queue and appends each finished player's rows at once, so an
// interrupted worker leaves only whole players behind.
int WorkerMain(const Policy& policy, const RunOptions& options, const std::vector<int64_t>& players, int worker,
               PlayerQueue& queue, PlayCounters& counters) {
  CatchInterrupts();
  std::ofstream days(PartPath(options.outDir, worker, "days"));
  std::ofstream marks(PartPath(options.outDir, worker, "players"));
  WriteDayHeader(days);
  WritePlayerHeader(marks);
  for (size_t i = queue.next.fetch_add(1); i < players.size(); i = queue.next.fetch_add(1)) {
    PlayerSetup setup;
    setup.index = players[i];
    setup.runSeed = options.seed;
    setup.days = options.days;
    setup.assetsDir = options.assetsDir;
    setup.settingsPath = options.settingsPath;
    SimPlayer player(policy, setup);
    std::vector<DayRow> rows;
    PlayerRow row;
    std::string error;
    if (!player.Run(rows, row, interruptRequested, &counters, error)) {
      if (!error.empty()) {
        std::fprintf(stderr, "hookcaster-sim: player %lld: %s\n", static_cast<long long>(setup.index), error.c_str());
        return 2;
      }
      return 0;  // interrupted: this player is dropped
    }
    std::ostringstream block;
    for (const DayRow& r : rows) {
      WriteDayRow(block, r);
    }
    days << block.str() << std::flush;
    WritePlayerRow(marks, row);
    marks << std::flush;
  }
  return 0;
}

// A counting build writes its counts as the program exits, which a worker, leaving by _exit so as
// not to run the parent's exit handlers a second time, never does: it writes them itself.
void WriteProfileCounts() {
  if (__llvm_profile_write_file != nullptr) {
    __llvm_profile_write_file();
  }
}

void DrawProgress(int done, int total, uint64_t dives, double seconds, bool final) {
  constexpr int kWidth = 30;
  // Integer division rounds down: 250 of 1000 players fills 7 of 30 cells. With no players the bar
  // is full.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  const double rate = seconds > 0 ? static_cast<double>(dives) / seconds : 0;
  std::fprintf(stderr, "\r[%s] %d/%d players  %llu dives  %.0f dives/s  %.1f s%s", bar.c_str(), done, total,
               static_cast<unsigned long long>(dives), rate, seconds, final ? "\n" : "");
  std::fflush(stderr);
}

}  // namespace

// Deals indices out in turn: 10 players with shard 1 of 3 gives 1, 4, 7. Shards 0 to `shards` - 1
// together cover each player once; `shards` must be at least 1 for the loop to advance.
std::vector<int64_t> ShardPlayers(int players, int shard, int shards) {
  std::vector<int64_t> mine;
  for (int64_t i = shard; i < players; i += shards) {
    mine.push_back(i);
  }
  return mine;
}

bool RunPlayers(const Policy& policy, const RunOptions& options, RunResult& result, std::string& error) {
  const std::vector<int64_t> players = ShardPlayers(options.players, options.shard, options.shards);
  result = RunResult{};
  result.playersAsked = static_cast<int>(players.size());
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(options.outDir) / ".parts", ec);
  if (ec) {
    error = "cannot create " + options.outDir + ": " + ec.message();
    return false;
  }
  int workers =
      options.workers > 0 ? options.workers : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  workers = std::max(1, std::min<int>(workers, static_cast<int>(players.size())));

  // The player queue and the workers' counters (for the progress bar) live in memory shared with
  // this process.
  const size_t bytes = sizeof(PlayerQueue) + sizeof(PlayCounters) * static_cast<size_t>(workers);
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    error = "cannot share the player queue and progress counters with the workers";
    return false;
  }
  auto* queue = new (shared) PlayerQueue();
  auto* counters = reinterpret_cast<PlayCounters*>(static_cast<char*>(shared) + sizeof(PlayerQueue));
  for (int w = 0; w < workers; ++w) {
    new (&counters[w]) PlayCounters();
  }

  interruptRequested.store(false);
  CatchInterrupts();
  const auto started = std::chrono::steady_clock::now();
  std::vector<pid_t> pids;
  std::fflush(nullptr);
  for (int w = 0; w < workers; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int status = WorkerMain(policy, options, players, w, *queue, counters[w]);
      WriteProfileCounts();
      _exit(status);
    }
    if (pid < 0) {
      error = "cannot start a worker process";
      interruptRequested.store(true);
      break;
    }
    pids.push_back(pid);
  }

  auto totals = [&]() {
    uint64_t dives = 0;
    int done = 0;
    for (int w = 0; w < workers; ++w) {
      dives += counters[w].dives.load(std::memory_order_relaxed);
      done += static_cast<int>(counters[w].players.load(std::memory_order_relaxed));
    }
    result.dives = dives;
    result.playersDone = done;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  bool failed = !error.empty();
  size_t running = pids.size();
  bool passedOn = false;
  while (running > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (interruptRequested.load() && !passedOn) {
      // Ctrl-C reaches every worker, but a scheduler's signal or a `kill` reaches this process
      // alone: the workers hear it from here and stop after their finished players.
      passedOn = true;
      for (const pid_t pid : pids) {
        if (pid > 0) {
          kill(pid, SIGTERM);
        }
      }
    }
    for (pid_t& pid : pids) {
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        --running;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          failed = true;
        }
      }
    }
    totals();
    if (options.progress) {
      DrawProgress(result.playersDone, result.playersAsked, result.dives, result.seconds, running == 0);
    }
  }
  totals();
  munmap(shared, bytes);
  result.interrupted = interruptRequested.load();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (failed && error.empty()) {
    error = "a worker failed (its message is above)";
  }

  // The parts, put together in player order.
  std::vector<DayRow> days;
  std::vector<PlayerRow> marks;
  for (int w = 0; w < workers; ++w) {
    std::string partError;
    if (!ReadDayRows(PartPath(options.outDir, w, "days").string(), days, partError) ||
        !ReadPlayerRows(PartPath(options.outDir, w, "players").string(), marks, partError)) {
      error = partError;
      return false;
    }
  }
  std::stable_sort(days.begin(), days.end(), [](const DayRow& a, const DayRow& b) {
    return a.player != b.player ? a.player < b.player : a.day < b.day;
  });
  std::stable_sort(marks.begin(), marks.end(),
                   [](const PlayerRow& a, const PlayerRow& b) { return a.player < b.player; });
  if (!WriteRows(options.outDir, days, marks, error)) {
    return false;
  }
  std::filesystem::remove_all(std::filesystem::path(options.outDir) / ".parts", ec);
  return error.empty();
}

// Rows are written in the order given, so callers sort first. Existing files are replaced, and
// empty lists leave files with just a header.
bool WriteRows(const std::string& dir, const std::vector<DayRow>& days, const std::vector<PlayerRow>& players,
               std::string& error) {
  std::ofstream daysFile(std::filesystem::path(dir) / "days.csv");
  std::ofstream playersFile(std::filesystem::path(dir) / "players.csv");
  if (!daysFile || !playersFile) {
    error = "cannot write days.csv and players.csv in " + dir;
    return false;
  }
  WriteDayHeader(daysFile);
  for (const DayRow& r : days) {
    WriteDayRow(daysFile, r);
  }
  WritePlayerHeader(playersFile);
  for (const PlayerRow& r : players) {
    WritePlayerRow(playersFile, r);
  }
  return true;
}

bool GatherRows(const std::vector<std::string>& dirs, std::vector<DayRow>& days, std::vector<PlayerRow>& players,
                std::string& error) {
  for (const std::string& dir : dirs) {
    if (!ReadDayRows((std::filesystem::path(dir) / "days.csv").string(), days, error) ||
        !ReadPlayerRows((std::filesystem::path(dir) / "players.csv").string(), players, error)) {
      return false;
    }
  }
  std::stable_sort(days.begin(), days.end(), [](const DayRow& a, const DayRow& b) {
    return a.player != b.player ? a.player < b.player : a.day < b.day;
  });
  std::stable_sort(players.begin(), players.end(),
                   [](const PlayerRow& a, const PlayerRow& b) { return a.player < b.player; });
  // Sorting has put equal indices side by side, so comparing neighbours finds every duplicate: 4,
  // 7, 7 stops at the third. Starting at 1 also covers an empty list.
  for (size_t i = 1; i < players.size(); ++i) {
    if (players[i].player == players[i - 1].player) {
      error = "player " + std::to_string(players[i].player) + " is in more than one folder";
      return false;
    }
  }
  return true;
}

}  // namespace sim
