#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/profile_lock.h"
#include "platform/store/store_checkpointer.h"
#include "platform/store/table_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreOptions {
  // Frames in the write-ahead log (one page each: 1 KiB in files made now, 4 KiB in older ones)
  // past which the worker thread copies the log back into the store file, without ever holding up
  // a write. Small values only make sense in tests.
  int checkpointFrames = 256;
  // Size of the log past which the worker copies it back while holding writes off for that moment,
  // so that the log restarts even under writes back to back; a log file that grew past it is cut
  // back to it when the log restarts. Whatever the writes, the log stays near this size.
  int64_t logLimitBytes = int64_t{2} * 1024 * 1024;
};

// Like OpenSqliteStore(path, log), with tuning for tests and benchmarks.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, Log& log, const SqliteStoreOptions& options,
                                               std::string* inUse = nullptr);

// The profile on disk: one SQLite file, table `kv` with one row per key (key, type, value). Every
// row is loaded at open; reads come from memory only.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A commit has written its frames to
// the log with write() before the call returns, so the write lives in the operating system and
// survives the process being killed at any moment (the way a phone ends a game in the background).
// It is not fsynced per write, which is what keeps a write at a few microseconds: a power cut can
// drop the writes since the last checkpoint, never corrupt the file. Checkpoints fsync; Flush() on
// pause and quit therefore makes everything up to then survive a power cut too.
//
// The game's connection never checkpoints by itself (wal_autocheckpoint=0); a StoreCheckpointer
// does it on its own thread when the log grows, and a write waits for it only on the rare
// occasions when the log has reached its limit (see SqliteStoreOptions::logLimitBytes).
//
// A write that cannot reach the disk (full, locked, refused) stays in memory and is tried again
// with the next write and every RetryUnsaved(); the first failure of an episode writes one engine
// line, and the first success after it another.
//
// The file holds exactly the table below and nothing else; a file with anything else in it belongs
// to some other program and is moved aside untouched.
class SqliteStore final : public TableStore {
 public:
  enum class OpenStatus {
    Opened,
    Unsound,      // not a database, corrupt, or not laid out as a profile: move it aside
    Unavailable,  // cannot be opened or written at all (permissions, a folder, I/O errors)
  };

  // Opens `path`, checks it and loads every row into `store`; `reason` says why it failed.
  static OpenStatus Open(const std::string& path, Log& log, const SqliteStoreOptions& options,
                         std::unique_ptr<SqliteStore>& store, std::string& reason);

  ~SqliteStore() override;

  // The profile stays held by this program for as long as the store is open, and a moment longer.
  void KeepLock(std::unique_ptr<ProfileLock> lock) { lock_ = std::move(lock); }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetText(std::string_view key, std::string_view value) override;

  void BeginScope() override;
  void EndScope() override;
  void Flush() override;
  [[nodiscard]] bool SavingFails() const override { return failing_; }
  void RetryUnsaved() override;

 private:
  SqliteStore(Log& log, std::string path, const SqliteStoreOptions& options);

  OpenStatus OpenFile(std::string& reason);
  void KeepFilesOnClose(bool keep);
  OpenStatus CheckIntegrity(std::string& reason);
  // Opened for an empty file or one holding exactly the profile's table, Unsound for anything else.
  OpenStatus CheckSchema(bool& fresh, std::string& reason);
  OpenStatus Configure(bool fresh, std::string& reason);
  bool PrepareStatements(std::string& reason);
  OpenStatus LoadRows(std::string& reason);
  OpenStatus Classify(int rc, std::string& reason) const;

  // Queues a changed slot for the disk and commits it unless a scope is open.
  void Persist(StoreSlot* slot);
  // Writes every unsaved slot in one transaction; on failure they stay queued for the next commit.
  void Commit();
  bool WriteRow(const StoreSlot& slot, std::string& failure);
  bool Step(sqlite3_stmt* statement, std::string& failure);
  void ReportCheckpointErrors();

  static int OnLogCommitted(void* self, sqlite3* db, const char* schema, int frames);
  static int OnBusy(void* self, int attempt);

  std::unique_ptr<ProfileLock> lock_;  // first: it is released after the file is closed
  Log& log_;
  const std::string path_;
  const SqliteStoreOptions options_;
  sqlite3* db_ = nullptr;
  bool walMode_ = false;
  int busyWaitMicros_ = 0;  // how long the busy handler keeps waiting for a lock
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::unique_ptr<StoreCheckpointer> checkpointer_;

  std::vector<StoreSlot*> unsaved_;  // slots of the map: nodes never move or go away
  int scopeDepth_ = 0;
  bool failing_ = false;  // the last commit failed; logged once until one succeeds
};

}  // namespace platform
