#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/core/log.h"

namespace platform {

namespace {

// Type codes in the `type` column. They are part of the file format: never renumber.
constexpr int kDiskInt = 1;
constexpr int kDiskFloat = 2;
constexpr int kDiskText = 3;

// How long a locked file is waited for. Our own checkpoint worker takes the write lock for a moment
// when it rereads a log header that a commit was rewriting; on a loaded machine it can be preempted
// right then, so a write waits up to 10 ms rather than fail (a failed write that has returned is
// not durable). That happens far less often than once in a thousand writes. Open and Flush run
// outside the frame loop and may wait longer.
constexpr int kBusyPollMicros = 50;
constexpr int kWriteBusyMicros = 10000;
constexpr int kOpenBusyMicros = 2000000;
constexpr int kFlushBusyMicros = 500000;

// The profile's one table, as SQLite keeps its definition in the schema.
constexpr const char* kTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// Pages of files made now: a write adds one page to the log, and small pages let many more writes
// pass between two restarts of the log at the same size.
constexpr int kNewFilePageBytes = 1024;
// What SQLite adds to every page in the log.
constexpr int64_t kLogFrameHeaderBytes = 24;

int DiskCode(StoredType type) {
  switch (type) {
    case StoredType::Int:
      return kDiskInt;
    case StoredType::Float:
      return kDiskFloat;
    case StoredType::Text:
      return kDiskText;
  }
  return 0;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text);
  out.append("\"");
  return out;
}

bool PrepareStatement(sqlite3* db, const char* sql, sqlite3_stmt*& statement) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
}

// Runs a statement that returns at most one text row (the PRAGMAs); `result` gets that row.
int RunSql(sqlite3* db, const char* sql, std::string* result = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    return rc;
  }
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (result != nullptr && text != nullptr) {
      *result = reinterpret_cast<const char*>(text);
    }
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteStore::SqliteStore(Log& log, std::string path, const SqliteStoreOptions& options)
    : TableStore(log), log_(log), path_(std::move(path)), options_(options) {}

SqliteStore::OpenStatus SqliteStore::Open(const std::string& path, Log& log, const SqliteStoreOptions& options,
                                          std::unique_ptr<SqliteStore>& store, std::string& reason) {
  std::unique_ptr<SqliteStore> opened(new SqliteStore(log, path, options));
  const OpenStatus status = opened->OpenFile(reason);
  if (status == OpenStatus::Opened) {
    store = std::move(opened);
  }
  return status;
}

SqliteStore::OpenStatus SqliteStore::OpenFile(std::string& reason) {
  // NOMUTEX: the game's connection is used by the main thread only.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    return Classify(rc, reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has proved sound, closing must change nothing on disk: by default SQLite would
  // copy a leftover log into a damaged file and delete the log, destroying what is moved aside.
  KeepFilesOnClose(true);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return OpenStatus::Unavailable;
  }
  busyWaitMicros_ = kOpenBusyMicros;
  sqlite3_busy_handler(db_, &SqliteStore::OnBusy, this);
  OpenStatus status = CheckIntegrity(reason);
  // A file of another program must be recognised before Configure changes anything in it, so the
  // copy moved aside is exactly what was found.
  bool fresh = false;
  if (status == OpenStatus::Opened) {
    status = CheckSchema(fresh, reason);
  }
  if (status == OpenStatus::Opened) {
    status = Configure(fresh, reason);
  }
  if (status == OpenStatus::Opened) {
    status = LoadRows(reason);
  }
  busyWaitMicros_ = kWriteBusyMicros;
  if (status != OpenStatus::Opened) {
    return status;
  }
  KeepFilesOnClose(false);
  if (walMode_) {
    std::string pageBytes;
    RunSql(db_, "PRAGMA page_size", &pageBytes);
    const int64_t frameBytes = std::max<int64_t>(512, std::atoll(pageBytes.c_str())) + kLogFrameHeaderBytes;
    const auto limitFrames = static_cast<int>(std::max<int64_t>(options_.logLimitBytes / frameBytes, 1));
    checkpointer_ = std::make_unique<StoreCheckpointer>(options_.checkpointFrames, limitFrames);
    std::string failure;
    if (!checkpointer_->Start(path_, failure)) {
      checkpointer_.reset();
      log_.EngineError("store: no background checkpoints for " + path_ + " (" + failure +
                       "); the log is copied back only on pause and quit");
    }
    // Installed after wal_autocheckpoint=0, which would otherwise replace it.
    sqlite3_wal_hook(db_, &SqliteStore::OnLogCommitted, this);
  }
  return OpenStatus::Opened;
}

void SqliteStore::KeepFilesOnClose(bool keep) {
  int flag = keep ? 1 : 0;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

SqliteStore::OpenStatus SqliteStore::CheckIntegrity(std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    return Classify(rc, reason);
  }
  std::string first;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (first.empty() && text != nullptr) {
      first = reinterpret_cast<const char*>(text);
    }
  }
  if (rc != SQLITE_DONE) {
    const OpenStatus status = Classify(rc, reason);
    sqlite3_finalize(statement);
    return status;
  }
  sqlite3_finalize(statement);
  if (first != "ok") {
    reason = "integrity check: " + first;
    return OpenStatus::Unsound;
  }
  return OpenStatus::Opened;
}

SqliteStore::OpenStatus SqliteStore::CheckSchema(bool& fresh, std::string& reason) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    return Classify(rc, reason);
  }
  const auto column = [select](int i) {
    const unsigned char* text = sqlite3_column_text(select, i);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL");
  };
  int entries = 0;
  std::string foreign;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    ++entries;
    const bool ours = column(0) == "table" && column(1) == "kv" && column(2) == "kv" && column(3) == kTableSql;
    if (!ours && foreign.empty()) {
      foreign = column(0) + " " + Quoted(column(1));
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    return Classify(rc, reason);
  }
  if (!foreign.empty()) {
    reason = "it holds a " + foreign + " that is not the profile's";
    return OpenStatus::Unsound;
  }
  fresh = entries == 0;
  return OpenStatus::Opened;
}

SqliteStore::OpenStatus SqliteStore::Configure(bool fresh, std::string& reason) {
  int rc = SQLITE_OK;
  // The page size is fixed once the file has content, and for good once it is in WAL mode.
  if (fresh) {
    rc = RunSql(db_, ("PRAGMA page_size=" + std::to_string(kNewFilePageBytes)).c_str());
  }
  std::string mode;
  if (rc == SQLITE_OK) {
    rc = RunSql(db_, "PRAGMA journal_mode=WAL", &mode);
  }
  if (rc != SQLITE_OK) {
    return Classify(rc, reason);
  }
  walMode_ = mode == "wal";
  if (walMode_) {
    rc = RunSql(db_, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) {
      rc = RunSql(db_, "PRAGMA wal_autocheckpoint=0");
    }
    if (rc == SQLITE_OK) {
      // When the log restarts, a file that grew past the limit is cut back to it. Below it the file
      // keeps its length: writing over blocks it already has is cheaper than growing it again.
      rc = RunSql(db_, ("PRAGMA journal_size_limit=" + std::to_string(options_.logLimitBytes)).c_str());
    }
  } else {
    // Without a log every commit rewrites the file in place; only FULL keeps that safe. Slower
    // writes beat losing the profile for the run.
    log_.EngineError("store: " + path_ + " cannot use a write-ahead log (journal mode " + mode +
                     "); writes are fsynced one by one");
    rc = RunSql(db_, "PRAGMA synchronous=FULL");
  }
  if (rc == SQLITE_OK && fresh) {
    rc = RunSql(db_, kTableSql);
  }
  if (rc != SQLITE_OK) {
    return Classify(rc, reason);
  }
  if (!PrepareStatements(reason)) {
    return OpenStatus::Unsound;
  }
  return OpenStatus::Opened;
}

bool SqliteStore::PrepareStatements(std::string& reason) {
  // A table that does not have the store's layout fails here: the file is not one of ours.
  const bool prepared = PrepareStatement(db_,
                                         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                                         "DO UPDATE SET type = excluded.type, value = excluded.value",
                                         upsert_) &&
                        PrepareStatement(db_, "BEGIN IMMEDIATE", begin_) && PrepareStatement(db_, "COMMIT", commit_) &&
                        PrepareStatement(db_, "ROLLBACK", rollback_);
  if (!prepared) {
    reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
  }
  return prepared;
}

SqliteStore::OpenStatus SqliteStore::LoadRows(std::string& reason) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
    return OpenStatus::Unsound;
  }
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int code = sqlite3_column_int(select, 1);
    const int valueType = sqlite3_column_type(select, 2);
    const sqlite3_int64 number = sqlite3_column_int64(select, 2);
    StoreEntry entry;
    bool valid = false;
    if (code == kDiskInt && valueType == SQLITE_INTEGER) {
      valid = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
      entry.type = StoredType::Int;
      entry.bits = static_cast<uint32_t>(static_cast<int32_t>(number));
    } else if (code == kDiskFloat && valueType == SQLITE_INTEGER) {
      valid = number >= 0 && number <= std::numeric_limits<uint32_t>::max();
      entry.type = StoredType::Float;
      entry.bits = static_cast<uint32_t>(number);
    } else if (code == kDiskText && valueType == SQLITE_TEXT) {
      valid = true;
      entry.type = StoredType::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      entry.text.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    }
    if (valid) {
      Load(std::move(key), std::move(entry));
    } else {
      // One bad row costs that key its value, not the whole profile.
      log_.EngineError("store: ignoring the row of key " + Quoted(key) + " in " + path_ +
                       ": its type code or value is not valid");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    return Classify(rc, reason);
  }
  return OpenStatus::Opened;
}

SqliteStore::OpenStatus SqliteStore::Classify(int rc, std::string& reason) const {
  reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    return OpenStatus::Unsound;
  }
  return OpenStatus::Unavailable;
}

SqliteStore::~SqliteStore() {
  if (db_ != nullptr && upsert_ != nullptr) {
    if (scopeDepth_ > 0) {
      log_.EngineError("store: closed with a write scope still open; its writes are committed now");
    }
    Commit();
  }
  // The worker's connection goes first, so the game's is the last one and closing it copies the log
  // back and removes it.
  checkpointer_.reset();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_finalize(rollback_);
  sqlite3_close(db_);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
  Persist(WriteInt(key, value));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  Persist(WriteFloat(key, value));
}

void SqliteStore::SetText(std::string_view key, std::string_view value) {
  Persist(WriteText(key, value));
}

void SqliteStore::BeginScope() {
  ++scopeDepth_;
}

void SqliteStore::EndScope() {
  if (scopeDepth_ == 0) {
    log_.EngineError("store: EndScope without a matching BeginScope; ignored");
    return;
  }
  if (--scopeDepth_ == 0) {
    Commit();
  }
}

void SqliteStore::Flush() {
  // Inside a scope the queued writes must still land together, at the scope's end.
  if (scopeDepth_ == 0) {
    Commit();
  }
  if (!walMode_) {
    return;
  }
  std::unique_lock<std::mutex> lock;
  if (checkpointer_) {
    lock = std::unique_lock<std::mutex>(checkpointer_->CheckpointMutex());
  }
  busyWaitMicros_ = kFlushBusyMicros;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  busyWaitMicros_ = kWriteBusyMicros;
  if (rc != SQLITE_OK) {
    log_.EngineError("store: full checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
  }
}

void SqliteStore::Persist(StoreSlot* slot) {
  if (slot == nullptr) {
    return;
  }
  if (!slot->second.unsaved) {
    slot->second.unsaved = true;
    unsaved_.push_back(slot);
  }
  if (scopeDepth_ == 0) {
    Commit();
  }
}

void SqliteStore::RetryUnsaved() {
  if (scopeDepth_ == 0) {
    Commit();
  }
}

void SqliteStore::Commit() {
  ReportCheckpointErrors();
  if (unsaved_.empty()) {
    return;
  }
  // Held off for a moment while the worker restarts a log that reached its limit; a write that
  // cannot wait that long goes ahead, and the worker tries again.
  std::unique_lock<std::timed_mutex> gate;
  if (checkpointer_) {
    checkpointer_->WaitUntilLogFits();
    gate = std::unique_lock<std::timed_mutex>(checkpointer_->WriteGate(), StoreCheckpointer::kWriteGateWait);
  }
  // A lone write commits by itself; several (a scope, or retries after a failure) share one
  // transaction so they land together or not at all.
  const bool grouped = unsaved_.size() > 1;
  std::string failure;
  bool ok = !grouped || Step(begin_, failure);
  for (size_t i = 0; ok && i < unsaved_.size(); ++i) {
    ok = WriteRow(*unsaved_[i], failure);
  }
  if (ok && grouped) {
    ok = Step(commit_, failure);
  }
  if (!ok) {
    if (sqlite3_get_autocommit(db_) == 0) {
      std::string ignored;
      Step(rollback_, ignored);
    }
    if (!failing_) {
      failing_ = true;
      log_.EngineError("store: could not save " + Quoted(unsaved_.front()->first) + " to " + path_ + " (" + failure +
                       "); progress stays in memory and saving is tried again");
    }
    return;
  }
  for (StoreSlot* slot : unsaved_) {
    slot->second.unsaved = false;
  }
  unsaved_.clear();
  if (failing_) {
    failing_ = false;
    log_.EngineInfo("store: saving to " + path_ + " works again");
  }
}

bool SqliteStore::WriteRow(const StoreSlot& slot, std::string& failure) {
  const StoreEntry& entry = slot.second;
  sqlite3_bind_text(upsert_, 1, slot.first.data(), static_cast<int>(slot.first.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, DiskCode(entry.type));
  switch (entry.type) {
    case StoredType::Int:
      sqlite3_bind_int64(upsert_, 3, static_cast<int32_t>(entry.bits));
      break;
    case StoredType::Float:
      sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(entry.bits));
      break;
    case StoredType::Text:
      sqlite3_bind_text(upsert_, 3, entry.text.data(), static_cast<int>(entry.text.size()), SQLITE_STATIC);
      break;
  }
  const bool ok = Step(upsert_, failure);
  sqlite3_clear_bindings(upsert_);
  return ok;
}

bool SqliteStore::Step(sqlite3_stmt* statement, std::string& failure) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    failure = std::string(sqlite3_errmsg(db_)) + ", code " + std::to_string(sqlite3_extended_errcode(db_));
  }
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

void SqliteStore::ReportCheckpointErrors() {
  if (!checkpointer_) {
    return;
  }
  if (std::optional<std::string> error = checkpointer_->TakeError()) {
    log_.EngineError("store: " + path_ + ": " + *error);
  }
}

int SqliteStore::OnLogCommitted(void* self, sqlite3* /*db*/, const char* /*schema*/, int frames) {
  auto* store = static_cast<SqliteStore*>(self);
  if (store->checkpointer_) {
    store->checkpointer_->NoteLogFrames(frames);
  }
  return SQLITE_OK;
}

int SqliteStore::OnBusy(void* self, int attempt) {
  const auto* store = static_cast<const SqliteStore*>(self);
  if (static_cast<int64_t>(attempt) * kBusyPollMicros >= store->busyWaitMicros_) {
    return 0;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(kBusyPollMicros));
  return 1;
}

}  // namespace platform
