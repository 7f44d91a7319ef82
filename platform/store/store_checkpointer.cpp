#include "platform/store/store_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

namespace platform {

namespace {

// Long enough that a burst of writes is usually over, short enough that the log stays small.
constexpr std::chrono::milliseconds kRetryAfterBehind{50};
// The longest a write waits for the worker to catch up with a log at its hard limit.
constexpr std::chrono::seconds kCatchUpWait{2};

}  // namespace

StoreCheckpointer::~StoreCheckpointer() {
  Stop();
}

bool StoreCheckpointer::Start(const std::string& path, std::string& error) {
  // NOMUTEX: this connection is only ever used by the worker thread.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // This connection must never checkpoint on its own either: it only checkpoints when asked.
  sqlite3_wal_autocheckpoint(db_, 0);
  // A connection learns that the file is in WAL mode only by reading it; until then a checkpoint
  // is a silent no-op.
  if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  thread_ = std::thread([this] { Run(); });
  return true;
}

void StoreCheckpointer::NoteLogFrames(int frames) {
  logFrames_.store(frames, std::memory_order_relaxed);
  if (frames < signalledAt_) {
    signalledAt_ = 0;  // the log restarted from its beginning
  }
  // A log longer than a checkpoint that copied all it saw did not restart: frames were left
  // behind after all, and sparse writes would never reach the threshold to have them copied. (A
  // restarted log whose first commit outgrows that checkpoint costs one needless checkpoint.)
  const int copied = copiedThrough_.exchange(0, std::memory_order_relaxed);
  const bool leftBehind = copied > 0 && frames > copied;
  // Otherwise once per `thresholdFrames_` new frames: a log that keeps growing under back-to-back
  // writes (a checkpoint that never quite catches up) must not wake the worker on every commit.
  if (db_ == nullptr || (!leftBehind && (frames < thresholdFrames_ || frames - signalledAt_ < thresholdFrames_))) {
    return;
  }
  signalledAt_ = frames;
  {
    std::lock_guard<std::mutex> lock(signalMutex_);
    wanted_ = true;
  }
  signal_.notify_one();
}

void StoreCheckpointer::WaitUntilLogFits() {
  if (db_ == nullptr || logFrames_.load(std::memory_order_relaxed) < hardLimitFrames_) {
    return;
  }
  std::unique_lock<std::mutex> lock(signalMutex_);
  const uint64_t seen = catchUps_;
  wanted_ = true;
  signal_.notify_one();
  caughtUpSignal_.wait_for(lock, kCatchUpWait, [&] { return catchUps_ != seen || stopping_; });
}

std::optional<std::string> StoreCheckpointer::TakeError() {
  std::lock_guard<std::mutex> lock(signalMutex_);
  std::optional<std::string> error = std::move(error_);
  error_.reset();
  return error;
}

void StoreCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(signalMutex_);
  // The last checkpoint left frames behind (commits landed while it ran). The log only restarts
  // from its beginning once a checkpoint has copied every frame, so try again after a pause, or
  // as soon as the log has grown by another threshold.
  bool behind = false;
  while (true) {
    if (behind) {
      signal_.wait_for(lock, kRetryAfterBehind, [this] { return wanted_ || stopping_; });
    } else {
      signal_.wait(lock, [this] { return wanted_ || stopping_; });
    }
    if (stopping_) {
      return;
    }
    wanted_ = false;
    lock.unlock();
    std::string message;
    int copied = 0;
    const bool gated = logFrames_.load(std::memory_order_relaxed) >= limitFrames_;
    if (gated) {
      // With the gate closed no commit can land while this runs: it copies every frame, and the
      // game's next commit starts the log again from its beginning.
      std::lock_guard<std::timed_mutex> gate(writeGate_);
      behind = Checkpoint(copied, message);
    } else {
      behind = Checkpoint(copied, message);
    }
    if (!behind) {
      copiedThrough_.store(copied, std::memory_order_relaxed);
    }
    lock.lock();
    if (gated && !behind) {
      ++catchUps_;
      caughtUpSignal_.notify_all();
    }
    if (!message.empty() && !error_) {
      error_ = "background checkpoint failed: " + message;
    }
  }
}

bool StoreCheckpointer::Checkpoint(int& copied, std::string& message) {
  std::lock_guard<std::mutex> checkpointLock(checkpointMutex_);
  int logFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    message = sqlite3_errmsg(db_);
  }
  copied = rc == SQLITE_OK ? copiedFrames : 0;
  // `logFrames` is the log's length when the checkpoint began; commits may have added frames since,
  // which only the commit hook has seen. BUSY means another checkpoint was running.
  return rc == SQLITE_BUSY || (rc == SQLITE_OK && logFrames_.load(std::memory_order_relaxed) > copiedFrames);
}

void StoreCheckpointer::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(signalMutex_);
      stopping_ = true;
    }
    signal_.notify_one();
    caughtUpSignal_.notify_all();
    thread_.join();
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace platform
