#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

// Copies the write-ahead log back into the store file on a worker thread, through a connection of
// its own, so the game's connection never checkpoints inside a frame. The game's commit hook tells
// it how long the log has grown; every `thresholdFrames` new frames it runs a PASSIVE checkpoint,
// which never waits for the writer (the writer, in turn, waits at most a moment for it: see the
// busy handler of SqliteStore).
//
// The log restarts from its beginning at the first commit after a checkpoint has copied every
// frame. A checkpoint that fell behind (commits landed while it ran) is repeated after a short
// pause, or at once when the log has grown on. Writes closer together than a checkpoint takes (two
// fsyncs) leave none a chance to catch up, so once the log holds `limitFrames` the worker closes
// the write gate for its next checkpoint: the one write that arrives meanwhile waits for it (about
// two fsyncs), the checkpoint copies every frame, and the next commit restarts the log. That
// happens once per `limitFrames` writes at most. A write gives up on the gate after kWriteGateWait,
// so a stalled fsync holds a frame up by that much at most, and the worker tries again. (One
// millisecond was tried: on this disk the gated checkpoint then rarely caught up, and its retries
// held up five times as many writes.) Should the disk fall so far behind that the log reaches 7/4
// of the limit, the game's next write waits for the catch-up: the log's size is bounded whatever
// the disk does.
class StoreCheckpointer {
 public:
  StoreCheckpointer(int thresholdFrames, int limitFrames)
      : thresholdFrames_(thresholdFrames), limitFrames_(limitFrames), hardLimitFrames_(limitFrames / 4 * 7) {}
  ~StoreCheckpointer();
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  // Opens the worker's connection to `path` and starts the thread; on failure fills `error`.
  bool Start(const std::string& path, std::string& error);

  // Called on the game thread after every commit with the number of frames now in the log.
  void NoteLogFrames(int frames);
  // Called on the game thread before a commit: returns at once unless the log has reached its hard
  // limit, and then once the worker has caught up (or after two seconds, so a dead disk cannot
  // freeze the game). Never called while holding WriteGate().
  void WaitUntilLogFits();

  // Held by whoever checkpoints, so a full checkpoint on the game thread never races this worker.
  [[nodiscard]] std::mutex& CheckpointMutex() { return checkpointMutex_; }
  // Held by the game thread across each commit (when it gets it within kWriteGateWait), and by the
  // worker across a checkpoint that must catch up with the log. Never taken while holding
  // CheckpointMutex().
  [[nodiscard]] std::timed_mutex& WriteGate() { return writeGate_; }
  static constexpr std::chrono::milliseconds kWriteGateWait{10};

  // A failure the worker met since the last call, for the game thread to log (the log is not
  // thread safe, so the worker never writes to it).
  [[nodiscard]] std::optional<std::string> TakeError();

 private:
  void Run();
  void Stop();
  // One checkpoint; true when it fell behind the log. `copied` gets the frames it copied, `message`
  // a failure worth reporting.
  bool Checkpoint(int& copied, std::string& message);

  const int thresholdFrames_;
  const int limitFrames_;
  const int hardLimitFrames_;
  int signalledAt_ = 0;            // log length at the last wake-up; game thread only
  std::atomic<int> logFrames_{0};  // log length after the latest commit
  // Frames copied by the last checkpoint that found nothing left behind, until the next commit
  // looks: a commit that raced that checkpoint may have reached the log after it started but told
  // the hook only after it ended, and then the log runs on past it instead of restarting.
  std::atomic<int> copiedThrough_{0};
  sqlite3* db_ = nullptr;
  std::thread thread_;

  std::mutex signalMutex_;
  std::condition_variable signal_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::condition_variable caughtUpSignal_;
  uint64_t catchUps_ = 0;             // gated checkpoints that copied every frame
  std::optional<std::string> error_;  // guarded by signalMutex_

  std::mutex checkpointMutex_;
  std::timed_mutex writeGate_;
};

}  // namespace platform
