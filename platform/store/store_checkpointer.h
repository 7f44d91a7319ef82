#pragma once

#include <atomic>
#include <condition_variable>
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
// pause until one catches up. Writes closer together than a checkpoint takes (two fsyncs) leave
// none a chance: the log then grows until the writes pause or Flush() truncates it.
class StoreCheckpointer {
 public:
  explicit StoreCheckpointer(int thresholdFrames) : thresholdFrames_(thresholdFrames) {}
  ~StoreCheckpointer();
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  // Opens the worker's connection to `path` and starts the thread; on failure fills `error`.
  bool Start(const std::string& path, std::string& error);

  // Called on the game thread after every commit with the number of frames now in the log.
  void NoteLogFrames(int frames);

  // Held by whoever checkpoints, so a full checkpoint on the game thread never races this worker.
  [[nodiscard]] std::mutex& CheckpointMutex() { return checkpointMutex_; }

  // A failure the worker met since the last call, for the game thread to log (the log is not
  // thread safe, so the worker never writes to it).
  [[nodiscard]] std::optional<std::string> TakeError();

 private:
  void Run();
  void Stop();

  const int thresholdFrames_;
  int signalledAt_ = 0;            // log length at the last wake-up; game thread only
  std::atomic<int> logFrames_{0};  // log length after the latest commit
  sqlite3* db_ = nullptr;
  std::thread thread_;

  std::mutex signalMutex_;
  std::condition_variable signal_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::optional<std::string> error_;  // guarded by signalMutex_

  std::mutex checkpointMutex_;
};

}  // namespace platform
