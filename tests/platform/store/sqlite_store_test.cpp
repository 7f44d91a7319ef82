// The disk store's own duties: what reaches the file and when, and what happens to files that are
// not sound or cannot be used.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "store_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using store_test::FileSize;
using store_test::LogCapture;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Open(const SqliteStoreOptions& options = {}) {
    return OpenSqliteStore(path_, capture_.log, options);
  }

  // Store files moved aside, without their side files (-wal, -shm).
  std::vector<std::string> MovedAside() const {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(folder_.Path())) {
      const std::string name = item.path().filename().string();
      const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.starts_with("profile.db.corrupt-") && !sideFile) {
        found.push_back(item.path().string());
      }
    }
    return found;
  }

  TempFolder folder_;
  LogCapture capture_;
  const std::string path_ = folder_.File("profile.db");
};

TEST_F(SqliteStoreTest, AScopeReachesTheFileOnlyAtItsOutermostEnd) {
  auto store = Open();
  RawDb outside(path_);
  const char* countRows = "SELECT count(*) FROM kv";
  store->BeginScope();
  store->SetFloat("jinbi", 10.0f);
  store->BeginScope();
  store->SetInt("linedistance", 40);
  store->EndScope();
  EXPECT_EQ(outside.Query(countRows), "0");
  store->SetInt("hooknumber", 4);
  store->EndScope();
  EXPECT_EQ(outside.Query(countRows), "3");
  // A lone write outside any scope is in the file as soon as the call returns.
  store->SetInt("stage", 1);
  EXPECT_EQ(outside.Query(countRows), "4");
}

TEST_F(SqliteStoreTest, AnUnchangedValueSkipsTheDisk) {
  auto store = Open();
  const std::string wal = path_ + "-wal";
  store->SetInt("fishlv", 3);
  store->SetFloat("zero", -0.0f);
  const auto before = FileSize(wal);
  ASSERT_GT(before, 0U);
  for (int frame = 0; frame < 100; ++frame) {
    store->SetInt("fishlv", 3);
    store->SetFloat("zero", -0.0f);  // bits compared, not values: -0.0 is no change
  }
  EXPECT_EQ(FileSize(wal), before);
  store->SetInt("fishlv", 4);
  EXPECT_GT(FileSize(wal), before);
}

// The rows loaded at open are writes too: a store opened on a profile does not count as untouched.
TEST_F(SqliteStoreTest, TheRowsLoadedAtOpenAreCountedAsWrites) {
  {
    auto store = Open();
    store->SetInt("fishlv", 3);
    store->SetText("moment", "2026-01-01 12:00:00");
  }
  auto store = Open();
  EXPECT_EQ(store->writes(), 2U);
  store->SetInt("fishlv", 3);
  EXPECT_EQ(store->writes(), 2U);
  store->SetInt("fishlv", 4);
  EXPECT_EQ(store->writes(), 3U);
}

TEST_F(SqliteStoreTest, FlushCopiesTheLogIntoTheFileAndEmptiesIt) {
  auto store = Open();
  for (int i = 0; i < 50; ++i) {
    store->SetInt("stage", i);
  }
  ASSERT_GT(FileSize(path_ + "-wal"), 0U);
  store->Flush();
  EXPECT_EQ(FileSize(path_ + "-wal"), 0U);
  // The file alone, without its log, now holds the last write.
  fs::copy_file(path_, folder_.File("copy.db"));
  RawDb copy(folder_.File("copy.db"));
  EXPECT_EQ(copy.Query("SELECT value FROM kv WHERE key = 'stage'"), "49");
}

TEST_F(SqliteStoreTest, TheWorkerCheckpointsWithoutAFlush) {
  auto store = Open(SqliteStoreOptions{.checkpointFrames = 8});
  for (int i = 1; i <= 200; ++i) {
    store->SetInt("stage", i);
  }
  // The checkpoint runs on another thread: wait for the store file itself (read without its log)
  // to show a write. A copy taken mid-checkpoint may be torn; it is simply taken again.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string seen;
  while (std::chrono::steady_clock::now() < deadline) {
    fs::copy_file(path_, folder_.File("copy.db"), fs::copy_options::overwrite_existing);
    fs::remove(folder_.File("copy.db-wal"));
    seen = RawDb(folder_.File("copy.db")).Query("SELECT value FROM kv WHERE key = 'stage'");
    if (!seen.empty() && seen.rfind("error", 0) != 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(seen.empty());
  ASSERT_NE(seen.rfind("error", 0), 0U) << seen;
  EXPECT_GT(std::stoi(seen), 0);
}

// The checkpoint sequence number in the log's header: it goes up each time the log restarts from
// its beginning.
uint32_t LogRestarts(const std::string& walPath) {
  const std::string header = ReadFile(walPath).substr(0, 16);
  if (header.size() < 16) {
    return 0;
  }
  const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(header[i])); };
  return byte(12) << 24 | byte(13) << 16 | byte(14) << 8 | byte(15);
}

TEST_F(SqliteStoreTest, TheLogRestartsOnceTheWritesAfterABurstAreSparse) {
  auto store = Open();  // the game's threshold
  int stage = 0;
  // A burst long enough to wake the worker, which cannot catch up while it lasts.
  for (; stage < 300; ++stage) {
    store->SetInt("stage", stage);
  }
  const uint32_t before = LogRestarts(path_ + "-wal");
  // Then writes far apart, as the game makes them: far too few to wake the worker again, so only
  // its retry of a checkpoint that fell behind lets the log restart.
  bool restarted = false;
  for (int i = 0; i < 50 && !restarted; ++i, ++stage) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    store->SetInt("stage", stage);
    restarted = LogRestarts(path_ + "-wal") != before;
  }
  EXPECT_TRUE(restarted);
}

TEST_F(SqliteStoreTest, AMissingParentFolderIsCreated) {
  const std::string nested = folder_.File("a/b/c/profile.db");
  {
    auto store = OpenSqliteStore(nested, capture_.log);
    store->SetInt("startTimes", 1);
  }
  EXPECT_TRUE(fs::exists(nested));
  auto store = OpenSqliteStore(nested, capture_.log);
  EXPECT_EQ(store->GetInt("startTimes", 0), 1);
  EXPECT_TRUE(capture_.errors.empty());
}

TEST_F(SqliteStoreTest, AFailedWriteStaysInMemoryAndIsSavedWithTheNextOne) {
  auto store = Open();
  store->SetInt("stage", 1);
  {
    // Another process holds the write lock: the write must neither wait nor vanish.
    RawDb other(path_);
    ASSERT_EQ(other.Query("BEGIN IMMEDIATE"), "");
    const auto start = std::chrono::steady_clock::now();
    store->SetFloat("jinbi", 75.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(store->GetFloat("jinbi", 0.0f), 75.0f);
    ASSERT_EQ(capture_.errors.size(), 1U);
    EXPECT_NE(capture_.errors.front().find("jinbi"), std::string::npos) << capture_.errors.front();
    store->SetInt("stage", 2);  // still locked: no second line for the same outage
    EXPECT_EQ(capture_.errors.size(), 1U);
    other.Query("ROLLBACK");
  }
  store->SetInt("tili", 49);
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetFloat("jinbi", 0.0f), 75.0f);
  EXPECT_EQ(store->GetInt("stage", 0), 2);
  EXPECT_EQ(store->GetInt("tili", 50), 49);
}

// The table starts refusing every write while the game runs (another program added a trigger that
// aborts): the writes stay pending in memory, one engine line tells of it, and they all reach the
// file once the table takes writes again, without the game writing anything new.
TEST_F(SqliteStoreTest, WritesTheTableRefusesArePendingReportedOnceAndSavedLater) {
  auto store = Open();
  store->SetInt("stage", 1);
  RawDb other(path_);
  ASSERT_EQ(other.Query("CREATE TRIGGER refuse_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            "");
  ASSERT_EQ(other.Query("CREATE TRIGGER refuse_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            "");
  store->SetFloat("jinbi", 75.0f);
  store->SetInt("stage", 2);
  store->RetryUnsaved();
  EXPECT_TRUE(store->SavingFails());
  EXPECT_EQ(store->GetFloat("jinbi", 0.0f), 75.0f);
  ASSERT_EQ(capture_.errors.size(), 1U);
  EXPECT_NE(capture_.errors.front().find("jinbi"), std::string::npos) << capture_.errors.front();
  EXPECT_NE(capture_.errors.front().find("refused"), std::string::npos) << capture_.errors.front();
  EXPECT_EQ(other.Query("SELECT value FROM kv WHERE key = 'stage'"), "1");

  other.Query("DROP TRIGGER refuse_insert");
  other.Query("DROP TRIGGER refuse_update");
  store->RetryUnsaved();
  EXPECT_FALSE(store->SavingFails());
  EXPECT_EQ(other.Query("SELECT value FROM kv WHERE key = 'stage'"), "2");
  EXPECT_EQ(other.Query("SELECT count(*) FROM kv WHERE key = 'jinbi'"), "1");
  EXPECT_EQ(capture_.errors.size(), 1U);
}

// One program at a time: a second open of a held profile is refused and names it; once the first
// closes, the profile opens again. (A holder that crashes loses the lock with its process: the kill
// test reopens after every SIGKILL.)
TEST_F(SqliteStoreTest, AProfileInUseIsRefusedToASecondOpener) {
  auto first = Open();
  first->SetInt("stage", 3);
  std::string inUse;
  EXPECT_EQ(OpenSqliteStore(path_, capture_.log, &inUse), nullptr);
  EXPECT_NE(inUse.find(path_ + " is in use by process " + std::to_string(getpid())), std::string::npos) << inUse;
  ASSERT_EQ(capture_.errors.size(), 1U);
  EXPECT_EQ(first->GetInt("stage", 0), 3);
  first.reset();
  auto second = OpenSqliteStore(path_, capture_.log, &inUse);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInt("stage", 0), 3);
}

// Writes back to back, far faster than checkpoints with their fsyncs: the log still restarts, and
// its file never passes 7/4 of the limit (plus the frame being written).
TEST_F(SqliteStoreTest, TheLogStaysBoundedUnderWritesBackToBack) {
  constexpr int64_t kLimit = 64 * 1024;
  auto store = Open(SqliteStoreOptions{.checkpointFrames = 16, .logLimitBytes = kLimit});
  const uint32_t before = LogRestarts(path_ + "-wal");
  std::uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    store->SetInt("stage", i);
    largest = std::max(largest, FileSize(path_ + "-wal"));
  }
  EXPECT_LE(largest, static_cast<std::uintmax_t>(kLimit / 4 * 7 + 2 * 1048));
  EXPECT_NE(LogRestarts(path_ + "-wal"), before);
  store.reset();
  EXPECT_EQ(Open()->GetInt("stage", 0), 2999);
}

TEST_F(SqliteStoreTest, BadRowsAreSkippedAndTheRestIsKept) {
  {
    RawDb raw(path_);
    raw.Query(
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
        "WITHOUT ROWID");
    raw.Query(
        "INSERT INTO kv VALUES ('good', 1, 5), ('unknown_type', 9, 5), ('int_too_big', 1, "
        "4294967296), "
        "('float_as_text', 2, 'x'), ('text_as_int', 3, 7)");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("good", 0), 5);
  for (const char* key : {"unknown_type", "int_too_big", "float_as_text", "text_as_int"}) {
    EXPECT_EQ(store->TypeOf(key), std::nullopt) << key;
  }
  EXPECT_EQ(capture_.errors.size(), 4U);
}

// Files that are not a sound store: each is moved aside, kept byte for byte, and the game starts
// on an empty profile in a new file at the same path.
struct UnsoundCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class UnsoundFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<UnsoundCase> {};

TEST_P(UnsoundFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().make(path_);
  const std::string original = ReadFile(path_);
  capture_.errors.clear();

  auto store = Open();
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "fell back to memory";
  EXPECT_EQ(store->TypeOf("jinbi"), std::nullopt);
  const auto asides = MovedAside();
  ASSERT_EQ(asides.size(), 1U);
  EXPECT_EQ(ReadFile(asides.front()), original);
  ASSERT_EQ(capture_.errors.size(), 1U);
  const std::string& line = capture_.errors.front();
  EXPECT_NE(line.find(path_), std::string::npos) << line;
  EXPECT_NE(line.find(asides.front()), std::string::npos) << line;

  // The new file is a working store.
  store->SetFloat("jinbi", 5.0f);
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetFloat("jinbi", 0.0f), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnsoundFileTest,
    ::testing::Values(UnsoundCase{"Garbage",
                                  [](const std::string& path) { WriteFile(path, std::string(10000, '\x5a')); }},
                      UnsoundCase{"TruncatedDatabase",
                                  [](const std::string& path) {
                                    {
                                      LogCapture quiet;
                                      auto store = OpenSqliteStore(path, quiet.log);
                                      for (int i = 0; i < 400; ++i) {
                                        store->SetText("key" + std::to_string(i), std::string(200, 'v'));
                                      }
                                      store->SetFloat("jinbi", 9.0f);
                                    }
                                    fs::resize_file(path, FileSize(path) / 2);
                                  }},
                      UnsoundCase{"AnotherProgramsTable",
                                  [](const std::string& path) {
                                    RawDb raw(path);
                                    raw.Query("CREATE TABLE kv (name TEXT, score REAL)");
                                    raw.Query("INSERT INTO kv VALUES ('jinbi', 1.5)");
                                  }},
                      // The files below were taken over before: kv added, WAL switched on.
                      UnsoundCase{"OtherTablesAndNoKv",
                                  [](const std::string& path) {
                                    RawDb raw(path);
                                    raw.Query("CREATE TABLE users (name TEXT, mail TEXT)");
                                    raw.Query("INSERT INTO users VALUES ('a', 'a@example.com')");
                                  }},
                      UnsoundCase{"KvIsAView",
                                  [](const std::string& path) {
                                    RawDb raw(path);
                                    raw.Query("CREATE TABLE scores (key TEXT, type INTEGER, value)");
                                    raw.Query("CREATE VIEW kv AS SELECT key, type, value FROM scores");
                                  }},
                      UnsoundCase{"KvWithAnExtraColumn",
                                  [](const std::string& path) {
                                    RawDb raw(path);
                                    raw.Query(
                                        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                        "value NOT NULL, owner TEXT NOT NULL) WITHOUT ROWID");
                                  }},
                      UnsoundCase{"OurTableBesideAnother",
                                  [](const std::string& path) {
                                    RawDb raw(path);
                                    raw.Query(
                                        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                        "value NOT NULL) WITHOUT ROWID");
                                    raw.Query("CREATE TABLE notes (text TEXT)");
                                  }}),
    [](const ::testing::TestParamInfo<UnsoundCase>& info) { return info.param.name; });

TEST_F(SqliteStoreTest, ALeftoverLogMovesAsideWithItsFile) {
  WriteFile(path_, "not a database at all, just some text that is long enough to be read");
  WriteFile(path_ + "-wal", "an old log");
  auto store = Open();
  const auto asides = MovedAside();
  ASSERT_EQ(asides.size(), 1U);
  // The log is named after the moved file, so the two still open together.
  EXPECT_EQ(ReadFile(asides.front() + "-wal"), "an old log");
  EXPECT_EQ(store->TypeOf("jinbi"), std::nullopt);
}

TEST_F(SqliteStoreTest, ASecondBadFileInTheSameSecondKeepsTheFirst) {
  WriteFile(path_, std::string(5000, 'a'));
  Open().reset();
  fs::remove(path_);
  fs::remove(path_ + "-wal");
  fs::remove(path_ + "-shm");
  WriteFile(path_, std::string(5000, 'b'));
  Open().reset();
  const auto asides = MovedAside();
  ASSERT_EQ(asides.size(), 2U);
  EXPECT_NE(ReadFile(asides[0]), ReadFile(asides[1]));
}

TEST_F(SqliteStoreTest, AnUnusablePathFallsBackToMemoryAndSaysSo) {
  struct Case {
    const char* name;
    std::string path;
  };
  WriteFile(folder_.File("plain_file"), "x");
  fs::create_directories(folder_.File("a_folder"));
  const Case cases[] = {
      {"parent is a file", folder_.File("plain_file/profile.db")},
      {"path is a folder", folder_.File("a_folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capture_.errors.clear();
    auto store = OpenSqliteStore(c.path, capture_.log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    ASSERT_EQ(capture_.errors.size(), 1U);
    EXPECT_NE(capture_.errors.front().find(c.path), std::string::npos) << capture_.errors.front();
    EXPECT_NE(capture_.errors.front().find("memory"), std::string::npos) << capture_.errors.front();
    store->SetInt("tili", 12);
    EXPECT_EQ(store->GetInt("tili", 50), 12);
    EXPECT_TRUE(store->SavingFails()) << "the player must learn that nothing is saved";
  }
  EXPECT_TRUE(fs::is_directory(folder_.File("a_folder")));
  EXPECT_EQ(ReadFile(folder_.File("plain_file")), "x");
}

}  // namespace
}  // namespace platform
