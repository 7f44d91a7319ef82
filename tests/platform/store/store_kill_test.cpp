// A write that has returned survives the process being killed at any moment, and the file is
// always sound afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using store_test::LogCapture;
using store_test::TempFolder;

struct ChildRun {
  bool ready = false;        // the child had opened the store
  int32_t lastReported = 0;  // 0 when the child was killed before its first write
  bool reportedError = false;
  int waitStatus = 0;
};

// Starts the helper on `path`, collects its reports for `lifetime`, then SIGKILLs it. With
// `fromReady` the lifetime counts from the child's first reported write, so a slow start (a busy
// machine, sanitizers, a first write that fsyncs a fresh log header) does not turn kills meant for
// the write loop into kills before it.
ChildRun RunAndKill(const std::string& path, std::chrono::microseconds lifetime, bool fromReady) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Everything the child needs is built before fork: after it only exec is called.
  std::string fdText = std::to_string(fds[1]);
  std::string childPath = HC_STORE_KILL_CHILD;
  std::string pathCopy = path;
  char* argv[] = {childPath.data(), pathCopy.data(), fdText.data(), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  close(fds[1]);

  char buffer[4096];
  size_t pending = 0;
  auto consume = [&](ssize_t got) {
    pending += static_cast<size_t>(got);
    size_t used = 0;
    for (; pending - used >= sizeof(int32_t); used += sizeof(int32_t)) {
      int32_t value = 0;
      std::memcpy(&value, buffer + used, sizeof value);
      if (value == 0) {
        run.ready = true;
      } else if (value < 0) {
        run.reportedError = true;
      } else {
        run.lastReported = std::max(run.lastReported, value);
      }
    }
    std::memmove(buffer, buffer + used, pending - used);
    pending -= used;
  };

  auto killAt = std::chrono::steady_clock::now() + (fromReady ? 10s : lifetime);
  bool waitingForReady = fromReady;
  bool open = true;
  while (open) {
    if (waitingForReady && run.lastReported > 0) {
      waitingForReady = false;
      killAt = std::chrono::steady_clock::now() + lifetime;
    }
    const auto left = killAt - std::chrono::steady_clock::now();
    if (left <= 0s) {
      break;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd item{fds[0], POLLIN, 0};
    if (ppoll(&item, 1, &timeout, nullptr) > 0) {
      const ssize_t got = read(fds[0], buffer + pending, sizeof buffer - pending);
      if (got <= 0) {
        open = false;
      } else {
        consume(got);
      }
    }
  }
  kill(pid, SIGKILL);
  // Reports written before the kill are still in the pipe.
  ssize_t got = 0;
  while ((got = read(fds[0], buffer + pending, sizeof buffer - pending)) > 0) {
    consume(got);
  }
  close(fds[0]);
  waitpid(pid, &run.waitStatus, 0);
  return run;
}

// What the file holds, read through a plain connection that leaves the log in place (no
// checkpoint on close), so the next child starts on the log a killed process left behind.
struct FileState {
  std::string integrity;
  int64_t counter = 0;
  int64_t pairBits = -1;
  std::string pairText;
};

FileState ReadWithoutCheckpoint(const std::string& path) {
  FileState state;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto first = [db](const char* sql, auto&& take) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      take(statement);
    }
    sqlite3_finalize(statement);
  };
  first("PRAGMA integrity_check",
        [&](sqlite3_stmt* s) { state.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
  first("SELECT value FROM kv WHERE key = 'counter'",
        [&](sqlite3_stmt* s) { state.counter = sqlite3_column_int64(s, 0); });
  first("SELECT value FROM kv WHERE key = 'pair_float'",
        [&](sqlite3_stmt* s) { state.pairBits = sqlite3_column_int64(s, 0); });
  first("SELECT value FROM kv WHERE key = 'pair_text'",
        [&](sqlite3_stmt* s) { state.pairText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
  sqlite3_close(db);
  return state;
}

TEST(StoreKillTest, EveryReportedWriteSurvivesASigkill) {
  constexpr int kKills = 240;
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Four kills in five land in the write loop, one in five during start-up and open.
  std::uniform_int_distribution<int> early(0, 3000);
  std::uniform_int_distribution<int> late(200, 10000);
  std::uniform_int_distribution<int> pick(0, 4);

  int64_t floor = 0;  // the counter can never again be lower than this
  int64_t floorPair = 0;
  int runsThatWrote = 0;
  int kills = 0;
  const auto start = std::chrono::steady_clock::now();
  while (kills < kKills && std::chrono::steady_clock::now() - start < 45s) {
    const bool duringStart = pick(random) == 0;
    const int micros = duringStart ? early(random) : late(random);
    const ChildRun run = RunAndKill(path, std::chrono::microseconds(micros), !duringStart);
    ASSERT_TRUE(WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGKILL)
        << "the child ended by itself, status " << run.waitStatus;
    ASSERT_FALSE(run.reportedError) << "the child logged an error (see its stderr)";
    ASSERT_TRUE(run.ready || duringStart) << "the child did not open the store within 10 s";
    ++kills;
    runsThatWrote += run.lastReported > 0 ? 1 : 0;
    floor = std::max<int64_t>(floor, run.lastReported);

    SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(micros) + " us" +
                 (duringStart ? " from the start" : " from ready"));
    if (!std::filesystem::exists(path)) {
      ASSERT_EQ(floor, 0) << "the store file vanished";
      continue;  // killed before it created the file
    }
    const FileState state = ReadWithoutCheckpoint(path);
    ASSERT_EQ(state.integrity, "ok");
    // Every reported write is there; at most one more finished without being reported.
    ASSERT_GE(state.counter, floor);
    ASSERT_LE(state.counter, floor + 1);
    // The pair is one scope: both halves always agree, it never goes back, never passes the
    // counter, and a child that wrote a pair leaves it at most one behind.
    const int64_t pair = state.pairText.empty() ? 0 : std::stoll(state.pairText);
    if (pair > 0) {
      ASSERT_EQ(state.pairBits, std::bit_cast<uint32_t>(static_cast<float>(pair) * 0.25f));
    }
    ASSERT_GE(pair, floorPair);
    ASSERT_LE(pair, state.counter);
    if (pair != floorPair) {
      ASSERT_GE(pair, state.counter - 1) << "counter " << state.counter;
    }
    // Every other time, the store itself reopens the file: no error, same values.
    if (kills % 2 == 0) {
      LogCapture capture;
      auto store = OpenSqliteStore(path, capture.log);
      ASSERT_TRUE(capture.errors.empty()) << capture.errors.front();
      ASSERT_EQ(store->GetInt("counter", 0), state.counter);
      ASSERT_EQ(store->GetText("pair_text", ""), state.pairText);
    }
    floor = state.counter;
    floorPair = pair;
  }
  EXPECT_GE(kills, 200) << "not enough kills in the time allowed";
  // The test only proves something if many kills hit a child that was writing (on a loaded machine
  // the first write after opening can take a while).
  EXPECT_GE(runsThatWrote, kills / 3);
  std::printf("%d kills, %d while writing, counter reached %lld\n", kills, runsThatWrote,
              static_cast<long long>(floor));
}

}  // namespace
}  // namespace platform
